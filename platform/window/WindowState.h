#pragma once
// The window system's state, shared by the units of platform/window: the
// table behind window handles, the top-level windows in Z order, keyboard
// focus, mouse capture, the active and the main window, the registered
// classes, the message queue, the timers, the input state, the display
// backend and the screen it shows.
//
// There is one per process, as there is one display; it belongs to the GUI
// thread, the thread that first used it. Only the message queue (Post,
// cross-thread calls) may be touched from other threads. This unit only
// keeps the state; the units above it send the messages that go with a
// change, and code outside the folder reaches it through the window system
// (WindowSystem.h).

#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/window/Backend.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScreenBuffer.h"
#include "platform/window/TimerList.h"
#include "platform/window/Window.h"
#include "platform/window/WindowClass.h"

namespace platform {

class WindowState {
public:
    // The process's window state, created on first use.
    static WindowState& Get();

    // The record of a live window, or null for 0, a stale handle, or a
    // window whose WM_NCDESTROY has been sent.
    Window* Find(HWND hwnd);
    // Adds a record and gives it a new handle.
    Window& Add(std::unique_ptr<Window> window);
    // Forgets a record (its children must be gone already).
    void Remove(HWND hwnd);

    bool OnGuiThread() const { return std::this_thread::get_id() == guiThread_; }

    // The top-level windows, bottom of the Z order first. Only the Z order
    // functions (ZOrder.h) reorder them, through TopLevelsToReorder, so
    // that the list always holds exactly the live top-level windows.
    const std::vector<HWND>& TopLevels() const { return topLevels_; }
    std::vector<HWND>& TopLevelsToReorder() { return topLevels_; }

    // The windows with the keyboard focus, the mouse capture and the
    // activation, each a live window or 0. The focus functions (Focus.h)
    // set them and send the messages that go with the change.
    HWND Focused() const { return focus_; }
    HWND Captured() const { return capture_; }
    HWND Active() const { return active_; }
    void SetFocused(HWND hwnd) { focus_ = LiveOrNone(hwnd); }
    void SetCaptured(HWND hwnd) { capture_ = LiveOrNone(hwnd); }
    void SetActive(HWND hwnd) { active_ = LiveOrNone(hwnd); }

    // The application's main window (ApplicationMainWindow), 0 for none.
    HWND MainWindow() const { return mainWindow_; }
    void SetMainWindow(HWND hwnd) { mainWindow_ = hwnd; }

    ClassTable& Classes() { return classes_; }
    MessageQueue& Queue() { return queue_; }
    TimerList& Timers() { return timers_; }
    InputState& Input() { return input_; }

    // The installed backend, null before the first install
    // (CurrentBackend.h installs the default one on first use).
    Backend* InstalledBackend() { return backend_.get(); }
    // Replaces the backend: the screen takes its size, and posts wake it.
    void SetBackend(std::unique_ptr<Backend> backend);
    // The composed screen, sized by the installed backend.
    ScreenBuffer& Screen() { return screen_; }

    // Forgets every window record, queued message, call (cancelled), timer,
    // focus, capture and input state, and makes the calling thread the GUI
    // thread. Window classes, the backend and the screen stay. The window
    // system destroys the windows first (WindowSystem::Reset).
    void Clear();

private:
    WindowState();
    HWND LiveOrNone(HWND hwnd) { return Find(hwnd) ? hwnd : 0; }

    std::vector<HWND> topLevels_;
    HWND focus_ = 0;
    HWND capture_ = 0;
    HWND active_ = 0;
    HWND mainWindow_ = 0;
    ClassTable classes_;
    MessageQueue queue_;
    TimerList timers_;
    InputState input_;

    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    HWND lastHandle_ = 0;
    uint64_t nextSerial_ = 1;
    std::thread::id guiThread_;
    std::unique_ptr<Backend> backend_;
    ScreenBuffer screen_;
};

// Shorthand for WindowState::Get().
inline WindowState& Wstate() { return WindowState::Get(); }

}  // namespace platform
