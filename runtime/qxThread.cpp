#include "runtime/qxThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/os/GuiHandoff.h"
#include "platform/window/WindowSystem.h"

namespace {
std::atomic<int> gWorkers{0};
}

// One worker: its thread, its own stop request (an abandoned worker must
// keep seeing its request after a new worker has cleared the element's),
// the sleep it can be woken from, and its hand-off to the GUI thread.
//
// The thread's body holds a reference to the worker, so an abandoned
// worker (detached by a Stop from inside its own hand-off) lives until its
// thread ends. After a hand-off whose chain stopped it, the worker touches
// nothing of the element, which may be gone by then.
struct TQXThread::Worker {
    explicit Worker(TQXThread* element) : owner(element) { ++gWorkers; }
    ~Worker() { --gWorkers; }

    void Loop();
    // Sleeps `ms` milliseconds; false when a stop request cut it short or
    // had come before.
    bool Sleep(uint32_t ms);
    void HandOff();
    // GUI thread: asks the worker to end and releases it from a sleep or a
    // hand-off not begun yet.
    void RequestStop();

    TQXThread* owner;
    std::thread thread;
    platform::GuiHandoff handoff;
    std::mutex mutex;
    std::condition_variable woken;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};  // the running mark
    bool serving = false;              // GUI thread only: OnSyncTick's chain runs now
};

void TQXThread::Worker::Loop() {
    for (;;) {
        if (!Sleep(owner->delay_.load())) break;
        // The link is looked at first, so an unconnected OnTick never reads
        // the dispatch switch the GUI thread owns.
        if (owner->OnTick.Connected()) FireNull(owner->OnTick);
        if (!stop.load() && owner->OnSyncTick.Connected()) HandOff();
        // `stop` first: after a hand-off that stopped us the element may be gone.
        if (stop.load() || owner->oneShot_.load()) break;
    }
}

bool TQXThread::Worker::Sleep(uint32_t ms) {
    std::unique_lock lock(mutex);
    return !woken.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop.load(); });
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
    {
        std::lock_guard lock(mutex);
        stop.store(true);
    }
    woken.notify_all();
    handoff.Cancel();
}

TQXThread::~TQXThread() { Stop(); }

void TQXThread::Start(TData&, uint16_t) {
    if (worker_) {
        if (!restart_ && worker_->running.load()) return;
        Stop();
    }
    // The window system belongs to the thread that first uses it: make sure
    // that is this one and not the worker asking for a hand-off.
    (void)platform::Ws();
    auto worker = std::make_shared<Worker>(this);
    worker->running.store(true);
    try {
        worker->thread = std::thread([worker] {
            worker->Loop();
            worker->running.store(false);
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the element stays without a worker
    }
    worker_ = std::move(worker);
}

void TQXThread::Stop() {
    std::shared_ptr<Worker> worker = std::move(worker_);
    if (!worker) return;
    worker->RequestStop();
    if (worker->serving) {
        // Called from the chain behind this worker's own OnSyncTick: the
        // worker waits for this very chain, so waiting for it here would
        // never end. It sees its stop request when the hand-off returns,
        // ends, and drops the last reference to itself.
        worker->thread.detach();
        return;
    }
    if (worker->thread.joinable()) worker->thread.join();
}

bool TQXThread::Running() const { return worker_ && worker_->running.load(); }

int TQXThread::WorkerCount() { return gWorkers.load(); }
