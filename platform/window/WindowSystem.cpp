#include "platform/window/WindowSystem.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/WindowTree.h"

namespace platform {

WindowSystem& WindowSystem::Get() {
    // Never destroyed, like the state it stands on.
    static WindowSystem* system = new WindowSystem();
    return *system;
}

WindowSystem::WindowSystem() : state_(Wstate()), compositor_(state_.Screen()) {}

Compositor& WindowSystem::Screen() {
    CurrentBackend();
    return compositor_;
}

void WindowSystem::Reset() {
    // Top-level windows first; owned ones go with their owners.
    std::vector<HWND>& tops = state_.TopLevelsToReorder();
    while (!tops.empty()) {
        const HWND top = tops.back();
        if (!DestroyWindow(top)) tops.pop_back();
    }
    state_.Clear();
    if (state_.InstalledBackend()) {
        compositor_.DropWindowDcs();
        state_.Screen().Resize(state_.InstalledBackend()->ScreenSize());
    }
}

}  // namespace platform
