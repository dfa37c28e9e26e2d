/*
 * Carries one procedure through a state machine guarded by a mutex: Queued becomes either Running
 * and then Done, or Cancelled, and both end states wake the waiter.
 */
#include "platform/os/GuiCall.h"

namespace platform {

GuiCall::GuiCall(std::function<void()> proc) : proc_(std::move(proc)) {}

void GuiCall::Serve() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Queued) return;
        state_ = State::Running;
    }
    // Runs with the mutex released, so that Cancel and Done can answer while the procedure is
    // still working.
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
    return state_ == State::Cancelled;
}

bool GuiCall::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

}  // namespace platform
