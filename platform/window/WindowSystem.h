#pragma once
// platform/window — the window system: windows, messages, input, focus,
// timers, composed into one screen.
//
// The window system's process-wide state: the table behind window handles,
// the top-level windows in Z order, keyboard focus, mouse capture, the
// active window, and the parts that other units keep (classes, the message
// queue, timers, input state, the compositor and the display backend).
//
// There is one window system per process, as there is one display; it
// belongs to the GUI thread, the thread that first used it. Only the
// message queue (Post, cross-thread calls) may be touched from other
// threads.

#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/window/ClassTable.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"

namespace platform {

class Compositor;
class Backend;

class WindowSystem {
public:
    // The process's window system, created on first use.
    static WindowSystem& Get();

    // The record of a live window, or null for 0, a stale handle, or a
    // window whose WM_NCDESTROY has been sent.
    Window* Find(HWND hwnd);
    // Adds a record and gives it a new handle.
    Window& Add(std::unique_ptr<Window> window);
    // Forgets a record (its children must be gone already).
    void Remove(HWND hwnd);
    std::size_t WindowCount() const { return windows_.size(); }

    bool OnGuiThread() const { return std::this_thread::get_id() == guiThread_; }

    // The installed backend (a headless one is installed on first use) and
    // the compositor that draws into its screen.
    Backend& CurrentBackend();
    Compositor& Screen();
    // Replaces the backend; the compositor's screen takes its size.
    void InstallBackend(std::unique_ptr<Backend> backend);

    // Destroys every window, forgets queued messages, timers, calls, focus,
    // capture and input state, and makes the calling thread the GUI thread.
    // Window classes stay registered.
    void Reset();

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

private:
    WindowSystem();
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
    std::unique_ptr<Compositor> compositor_;
};

// Shorthand for WindowSystem::Get().
inline WindowSystem& Ws() { return WindowSystem::Get(); }

}  // namespace platform
