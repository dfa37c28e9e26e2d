#include "platform/os/GuiHandoff.h"

#include "platform/window/WindowSystem.h"

namespace platform {

bool GuiHandoff::Run(std::function<void()> proc) {
    std::shared_ptr<GuiCall> call;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return false;
        if (!Ws().OnGuiThread()) {
            call = std::make_shared<GuiCall>(std::move(proc));
            current_ = call;
        }
    }
    if (!call) {
        proc();
        return true;
    }
    QueueGuiCall(call);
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
