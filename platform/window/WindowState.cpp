#include "platform/window/WindowState.h"

#include <cassert>

namespace platform {

namespace {
// Handles start above the special values of SetWindowPos (HWND_BOTTOM is
// 1) and stay below 2^31, so they fit the elements' 32-bit integers.
constexpr HWND kFirstHandle = 0x100;
constexpr HWND kLastHandle = 0x7FFFFFFF;
}  // namespace

WindowState& WindowState::Get() {
    // Never destroyed: windows may still be torn down while the process
    // exits, after static objects are gone.
    static WindowState* state = new WindowState();
    return *state;
}

WindowState::WindowState() : guiThread_(std::this_thread::get_id()) {}

Window* WindowState::Find(HWND hwnd) {
    if (hwnd <= 0) return nullptr;
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window& WindowState::Add(std::unique_ptr<Window> window) {
    // Handles are not reused soon: the counter walks the whole range
    // before it comes back, skipping handles still alive.
    do {
        lastHandle_ = lastHandle_ >= kLastHandle || lastHandle_ < kFirstHandle ? kFirstHandle : lastHandle_ + 1;
    } while (windows_.count(lastHandle_) != 0);
    window->handle = lastHandle_;
    window->serial = nextSerial_++;
    Window& added = *window;
    windows_.emplace(lastHandle_, std::move(window));
    return added;
}

void WindowState::Remove(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    assert(it->second->children.empty());
    windows_.erase(it);
}

void WindowState::SetBackend(std::unique_ptr<Backend> backend) {
    queue_.SetWakeTarget(nullptr);
    backend_ = std::move(backend);
    screen_.Resize(backend_->ScreenSize());
    queue_.SetWakeTarget(backend_.get());
}

void WindowState::Clear() {
    windows_.clear();
    topLevels_.clear();
    focus_ = capture_ = active_ = mainWindow_ = 0;
    queue_.Clear();
    timers_.Clear();
    input_.Clear();
    guiThread_ = std::this_thread::get_id();
}

}  // namespace platform
