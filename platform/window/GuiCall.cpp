/*
 * Carries a function to the GUI thread and lets other threads wait for it or call it off. Serve
 * and Cancel act only on a Queued call, so whichever takes mutex_ first decides whether it runs.
 */
#include "platform/window/GuiCall.h"

#include "platform/window/WindowSystem.h"

namespace platform {

GuiCall::GuiCall(std::function<void()> proc) : proc_(std::move(proc)) {}

void GuiCall::Serve() {
    {
        std::lock_guard lock(mutex_);
        // Cancel leaves the call in the queue, so a cancelled one still arrives here and is
        // skipped.
        if (state_ != State::Queued) return;
        state_ = State::Running;
    }
    // Runs unlocked, so Done and Cancel need not wait for proc_ to finish.
    if (proc_) proc_();
    std::lock_guard lock(mutex_);
    state_ = State::Done;
    changed_.notify_all();
}

bool GuiCall::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ == State::Done || state_ == State::Cancelled; });
    return state_ == State::Done;
}

bool GuiCall::Cancel() {
    std::lock_guard lock(mutex_);
    if (state_ == State::Queued) {
        state_ = State::Cancelled;
        changed_.notify_all();
    }
    // False once proc_ has started: the caller must then expect it to run.
    return state_ == State::Cancelled;
}

bool GuiCall::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

void QueueGuiCall(std::shared_ptr<GuiCall> call) { Ws().queue.PushCall(std::move(call)); }

void ServeGuiCalls() {
    // Calls queued while these run wait for the next round, so a call that
    // queues another cannot keep the loop here forever.
    auto calls = Ws().queue.TakeCalls();
    for (auto& call : calls) call->Serve();
}

void RunOnGuiThread(std::function<void()> proc) {
    // Queueing and then waiting here would block the very thread that has to serve the call.
    if (Ws().OnGuiThread()) {
        proc();
        return;
    }
    auto call = std::make_shared<GuiCall>(std::move(proc));
    QueueGuiCall(call);
    call->Wait();
}

}  // namespace platform
