#include "runtime/qxThread.h"

#include "platform/os/GuiHandoff.h"
#include "platform/os/Thread.h"

// One worker: its thread, its own stop request (an abandoned worker must
// keep seeing its request after a new worker has cleared the element's),
// and its hand-off to the GUI thread. The thread's running mark is the
// worker's, and its sleep is the one a stop request wakes.
//
// A worker abandoned by a Stop from inside its own hand-off owns itself
// (`self`) and frees itself when its thread's body ends; its thread then
// runs out by itself. After a hand-off whose chain stopped it, the worker
// touches nothing of the element, which may be gone by then.
struct TQXThread::Worker {
    explicit Worker(TQXThread* element)
        : owner(element), thread([this](platform::Thread&) { Body(); }), handoff(GuiThreadOfProgram()) {
        ++alive;
    }
    ~Worker() { --alive; }

    void Body();
    void Loop();
    void HandOff();
    // GUI thread: asks the worker to end and releases it from a sleep or a
    // hand-off not begun yet.
    void RequestStop();

    TQXThread* owner;
    platform::Thread thread;
    platform::GuiHandoff handoff;
    std::atomic<bool> stop{false};
    bool serving = false;  // GUI thread only: OnSyncTick's chain runs now
    // Set, on the GUI thread, only while the worker waits for that very
    // chain, so the worker reads it safely once its hand-off has returned.
    std::unique_ptr<Worker> self;

    // Workers alive in the process, abandoned ones included.
    static inline std::atomic<int> alive{0};
};

void TQXThread::Worker::Body() {
    Loop();
    // The last thing the body does: an abandoned worker frees itself here.
    std::unique_ptr<Worker> last = std::move(self);
}

void TQXThread::Worker::Loop() {
    for (;;) {
        if (!thread.Sleep(owner->delay_.load()) || stop.load()) break;
        // The link is looked at first, so an unconnected OnTick never reads
        // the dispatch switch the GUI thread owns.
        if (owner->OnTick.Connected()) FireNull(owner->OnTick);
        if (!stop.load() && owner->OnSyncTick.Connected()) HandOff();
        // `stop` first: after a hand-off that stopped us the element may be gone.
        if (stop.load() || owner->oneShot_.load()) break;
    }
}

void TQXThread::Worker::HandOff() {
    // Runs on the GUI thread. A cancelled hand-off never starts; one that
    // has started runs to its end before the worker continues.
    handoff.Run([this] {
        serving = true;
        const TLink link = owner->OnSyncTick;
        FireNull(link);
        serving = false;
    });
}

void TQXThread::Worker::RequestStop() {
    stop.store(true);
    thread.Wake();
    handoff.Cancel();
}

TQXThread::TQXThread() = default;
TQXThread::~TQXThread() { Stop(); }

void TQXThread::Start(TData&, uint16_t) {
    if (worker_) {
        if (!restart_ && worker_->thread.Running()) return;
        Stop();
    }
    auto worker = std::make_unique<Worker>(this);
    // Start sets the running mark before the thread runs.
    if (!worker->thread.Start()) return;  // no thread to be had: the element stays without a worker
    worker_ = std::move(worker);
}

void TQXThread::Stop() {
    std::unique_ptr<Worker> worker = std::move(worker_);
    if (!worker) return;
    worker->RequestStop();
    if (worker->serving) {
        // Called from the chain behind this worker's own OnSyncTick: the
        // worker waits for this very chain, so waiting for it here would
        // never end. It sees its stop request when the hand-off returns,
        // ends, and frees itself.
        Worker* abandoned = worker.get();
        abandoned->self = std::move(worker);
        return;
    }
    worker->thread.Join();
}

bool TQXThread::Running() const { return worker_ && worker_->thread.Running(); }

int TQXThread::WorkerCount() { return Worker::alive.load(); }
