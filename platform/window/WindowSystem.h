#pragma once
// platform/window — the window system: windows, messages, input, focus,
// timers, composed into one screen.
//
// The window system as code outside this folder sees it: the process's
// window state (WindowState.h), the compositor that draws it into the
// screen, and a reset that destroys every window. It stands on the units
// of the folder; they keep their state in WindowState and never include
// this header.

#include <vector>

#include "platform/window/Compositor.h"
#include "platform/window/WindowState.h"

namespace platform {

class WindowSystem {
public:
    // The process's window system, created on first use.
    static WindowSystem& Get();

    // The compositor; a backend is installed first if none is.
    Compositor& Screen();

    // Destroys every window, forgets queued messages, timers, calls, focus,
    // capture and input state, and makes the calling thread the GUI thread.
    // Window classes stay registered.
    void Reset();

    // The parts of the state read from outside (WindowState.h).
    bool OnGuiThread() const { return state_.OnGuiThread(); }
    const std::vector<HWND>& TopLevels() const { return state_.TopLevels(); }
    ClassTable& Classes() { return state_.Classes(); }
    MessageQueue& Queue() { return state_.Queue(); }
    TimerList& Timers() { return state_.Timers(); }

private:
    WindowSystem();

    WindowState& state_;
    Compositor compositor_;
};

// Shorthand for WindowSystem::Get().
inline WindowSystem& Ws() { return WindowSystem::Get(); }

}  // namespace platform
