#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/window/Backend.h"
#include "platform/window/Compositor.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {
// Handles start above the special values of SetWindowPos (HWND_BOTTOM is
// 1) and stay below 2^31, so they fit the elements' 32-bit integers.
constexpr HWND kFirstHandle = 0x100;
constexpr HWND kLastHandle = 0x7FFFFFFF;
}  // namespace

WindowSystem& WindowSystem::Get() {
    // Never destroyed: windows may still be torn down while the process
    // exits, after static objects are gone.
    static WindowSystem* system = new WindowSystem();
    return *system;
}

WindowSystem::WindowSystem() : guiThread_(std::this_thread::get_id()) {}

Window* WindowSystem::Find(HWND hwnd) {
    if (hwnd <= 0) return nullptr;
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window& WindowSystem::Add(std::unique_ptr<Window> window) {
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

void WindowSystem::Remove(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    assert(it->second->children.empty());
    windows_.erase(it);
}

Backend& WindowSystem::CurrentBackend() {
    if (!backend_) InstallBackend(MakeDefaultBackend());
    return *backend_;
}

Compositor& WindowSystem::Screen() {
    if (!compositor_) CurrentBackend();
    return *compositor_;
}

void WindowSystem::InstallBackend(std::unique_ptr<Backend> backend) {
    queue_.SetWakeTarget(nullptr);
    backend_ = std::move(backend);
    const SIZE size = backend_->ScreenSize();
    if (!compositor_) compositor_ = std::make_unique<Compositor>(size);
    else compositor_->Resize(size);
    queue_.SetWakeTarget(backend_.get());
}

void WindowSystem::Reset() {
    // Top-level windows first; owned ones go with their owners.
    while (!topLevels_.empty()) {
        const HWND top = topLevels_.back();
        if (!DestroyWindow(top)) topLevels_.pop_back();
    }
    windows_.clear();
    topLevels_.clear();
    focus_ = capture_ = active_ = mainWindow_ = 0;
    queue_.Clear();
    timers_.Clear();
    input_.Clear();
    guiThread_ = std::this_thread::get_id();
    if (compositor_) {
        compositor_->DropWindowDcs();
        compositor_->Resize(CurrentBackend().ScreenSize());
    }
}

}  // namespace platform
