/*
 * Wraps a worker's procedure in a GuiCall, queues it and blocks until it is served or cancelled;
 * the mutex guards the cancel flag and the current call.
 */
#include "platform/os/GuiHandoff.h"

namespace platform {

bool GuiHandoff::Run(std::function<void()> proc) {
    std::shared_ptr<GuiCall> call;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_ || !gui_) return false;
        if (!gui_->IsCurrent()) {
            call = std::make_shared<GuiCall>(std::move(proc));
            current_ = call;
        }
    }
    if (!call) {
        proc();
        return true;
    }
    // Queued and awaited without the mutex, because Cancel must take it to reach current_ and
    // release this thread.
    gui_->Queue(call);
    const bool ran = call->Wait();
    std::lock_guard lock(mutex_);
    if (current_ == call) current_.reset();
    return ran;
}

void GuiHandoff::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (current_) current_->Cancel();
}

void GuiHandoff::Reset() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

bool GuiHandoff::Cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace platform
