#include "platform/window/GuiCallQueue.h"

#include "platform/window/WindowState.h"

namespace platform {

void QueueGuiCall(std::shared_ptr<GuiCall> call) { Wstate().Queue().PushCall(std::move(call)); }

void ServeGuiCalls() {
    // Calls queued while these run wait for the next round, so a call that
    // queues another cannot keep the loop here forever.
    auto calls = Wstate().Queue().TakeCalls();
    for (auto& call : calls) call->Serve();
}

void RunOnGuiThread(std::function<void()> proc) {
    if (Wstate().OnGuiThread()) {
        proc();
        return;
    }
    auto call = std::make_shared<GuiCall>(std::move(proc));
    QueueGuiCall(call);
    call->Wait();
}

namespace {

class WindowSystemThread final : public GuiThread {
public:
    // The window system belongs to the thread that first uses it: this one,
    // not a worker that later asks whether it is the GUI thread.
    WindowSystemThread() { (void)Wstate(); }
    bool IsCurrent() const override { return Wstate().OnGuiThread(); }
    void Queue(std::shared_ptr<GuiCall> call) override { QueueGuiCall(std::move(call)); }
};

}  // namespace

GuiThread& WindowSystemGuiThread() {
    // Never destroyed, like the window system: a worker may still hand off
    // while the process exits.
    static WindowSystemThread* thread = new WindowSystemThread();
    return *thread;
}

}  // namespace platform
