/*
 * Keeps posted messages, the quit request and calls from other threads behind one mutex. The
 * posting methods store their item first and wake the backend second, so a woken loop finds
 * something to take. The wake happens with the lock held, which keeps SetWakeTarget from changing
 * the backend halfway; Backend::Wake must therefore not call back into the queue, as the mutex is
 * not recursive.
 */
#include "platform/window/MessageQueue.h"

#include "platform/window/Backend.h"

namespace platform {

namespace {
// Both bounds are inclusive. A window filter also passes over thread messages, whose hwnd is 0.
bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
    if (hwnd != 0 && m.hwnd != hwnd) return false;
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}
}  // namespace

void MessageQueue::Post(const MSG& msg) {
    std::lock_guard lock(mutex_);
    posted_.push_back(msg);
    if (wakeTarget_) wakeTarget_->Wake();
}

bool MessageQueue::Take(MSG& out, HWND hwnd, UINT min, UINT max, bool remove) {
    std::lock_guard lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        // Messages that do not match stay where they are, so their order holds for later calls.
        if (!Matches(*it, hwnd, min, max)) continue;
        out = *it;
        if (remove) posted_.erase(it);
        return true;
    }
    return false;
}

void MessageQueue::DropFor(HWND hwnd) {
    std::lock_guard lock(mutex_);
    std::erase_if(posted_, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

bool MessageQueue::HasMessages() const {
    std::lock_guard lock(mutex_);
    return !posted_.empty();
}

void MessageQueue::PostQuit(int code) {
    std::lock_guard lock(mutex_);
    quit_ = true;
    // A second request before the first is taken replaces its code.
    quitCode_ = code;
    if (wakeTarget_) wakeTarget_->Wake();
}

bool MessageQueue::TakeQuit(int& code) {
    std::lock_guard lock(mutex_);
    if (!quit_) return false;
    quit_ = false;
    code = quitCode_;
    return true;
}

bool MessageQueue::PeekQuit(int& code) const {
    std::lock_guard lock(mutex_);
    if (quit_) code = quitCode_;
    return quit_;
}

void MessageQueue::PushCall(std::shared_ptr<GuiCall> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    if (wakeTarget_) wakeTarget_->Wake();
}

// Empties the list in one step; the caller can then run the calls without holding the lock.
std::vector<std::shared_ptr<GuiCall>> MessageQueue::TakeCalls() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<GuiCall>> taken(calls_.begin(), calls_.end());
    calls_.clear();
    return taken;
}

bool MessageQueue::HasCalls() const {
    std::lock_guard lock(mutex_);
    return !calls_.empty();
}

void MessageQueue::SetWakeTarget(Backend* backend) {
    std::lock_guard lock(mutex_);
    wakeTarget_ = backend;
}

void MessageQueue::Wake() {
    std::lock_guard lock(mutex_);
    if (wakeTarget_) wakeTarget_->Wake();
}

void MessageQueue::Clear() {
    std::deque<std::shared_ptr<GuiCall>> calls;
    {
        std::lock_guard lock(mutex_);
        posted_.clear();
        quit_ = false;
        calls.swap(calls_);
    }
    // Cancelled outside the lock, so a Cancel that comes back to this queue does not deadlock.
    for (auto& call : calls) call->Cancel();
}

}  // namespace platform
