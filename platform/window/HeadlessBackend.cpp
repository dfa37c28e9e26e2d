#include "platform/window/HeadlessBackend.h"

#include <chrono>

#include "platform/window/WindowState.h"

namespace platform {

namespace {
constexpr int kHookInterval = 10;  // ms between idle hook runs while waiting
}

HeadlessBackend::HeadlessBackend(SIZE screen) : screen_(screen) {}

void HeadlessBackend::WaitForEvents(int timeoutMs) {
    if (timeoutMs != 0 && idleHook_ && !inIdleHook_) {
        inIdleHook_ = true;
        idleHook_();
        inIdleHook_ = false;
        // The hook may have queued input: let the loop look before sleeping.
        WindowState& state = Wstate();
        if (state.Queue().HasMessages() || state.Queue().HasCalls() || state.Screen().Dirty()) return;
        // An attended display looks again soon: the hook may be waiting for
        // something the loop has yet to produce.
        if (timeoutMs < 0 || timeoutMs > kHookInterval) timeoutMs = kHookInterval;
    }
    if (timeoutMs != 0) ++sleeps_;
    std::unique_lock lock(mutex_);
    if (timeoutMs < 0) woken_.wait(lock, [this] { return wake_; });
    else if (timeoutMs > 0) woken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return wake_; });
    wake_ = false;
}

void HeadlessBackend::Wake() {
    std::lock_guard lock(mutex_);
    wake_ = true;
    woken_.notify_all();
}

void HeadlessBackend::Present(const Bitmap& screen, const RECT& area) {
    (void)screen;
    (void)area;
    ++presents_;
}

std::unique_ptr<Backend> MakeDefaultBackend() { return std::make_unique<HeadlessBackend>(SIZE{1024, 768}); }

}  // namespace platform
