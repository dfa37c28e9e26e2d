#pragma once
// The test face of the headless display: a screen in memory, input
// injected as a user would give it, the message loop run until idle, and
// the composed pixels read back. Every test that needs windows makes one
// Display; it holds a HeadlessScreen (platform/window/HeadlessBackend.h),
// which installs a fresh headless backend and, when it goes, destroys the
// windows left and puts an unattended headless backend back.
//
//     platform::headless::Display display;
//     HWND w = CreateWindowExA(...);
//     display.Click(w, {10, 10});          // press and release, then idle
//     EXPECT_EQ(display.Pixel({15, 40}), RGB(255, 0, 0));
//
// Each input call delivers the event and then runs the message loop until
// nothing is left to do, so its effects are visible when it returns. Inside
// an idle hook (while code under test runs a modal loop) input is only
// queued; the modal loop handles it.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/HeadlessBackend.h"
#include "platform/window/Input.h"
#include "platform/window/WindowTypes.h"

namespace platform::headless {

class Display {
public:
    explicit Display(SIZE screen = SIZE{1024, 768});
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Mouse input at screen coordinates.
    void MoveMouse(POINT screen);
    void Press(POINT screen, MouseButton button = MouseButton::Left);
    void Release(POINT screen, MouseButton button = MouseButton::Left);
    void Click(POINT screen, MouseButton button = MouseButton::Left);
    void DoubleClick(POINT screen, MouseButton button = MouseButton::Left);
    // `notches` turns of the wheel, positive away from the user.
    void Wheel(POINT screen, int notches);
    // The same at client coordinates of a window.
    void MoveMouse(HWND hwnd, POINT client);
    void Press(HWND hwnd, POINT client, MouseButton button = MouseButton::Left);
    void Release(HWND hwnd, POINT client, MouseButton button = MouseButton::Left);
    void Click(HWND hwnd, POINT client, MouseButton button = MouseButton::Left);
    void Wheel(HWND hwnd, POINT client, int notches);

    // Keyboard input to the focus window.
    void KeyDown(uint32_t vk);
    void KeyUp(uint32_t vk);
    void PressKey(uint32_t vk);
    // Types Windows-1251 text: letters, digits and space as key press with
    // its character, control characters as their keys, other bytes as
    // characters alone (as a desktop's text input delivers them).
    void Type(std::string_view text);

    // Runs the message loop until nothing is left to do (timers not yet
    // due are left). False when the loop took a WM_QUIT (see QuitCode).
    bool RunUntilIdle();
    // Runs the message loop, waiting for timers and other threads, until
    // `done` holds or `timeoutMs` passes; returns `done()`. `done` is looked
    // at after every round of messages and at least every 5 ms, so a change
    // another thread makes without a message is seen too.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);
    // Runs the message loop until a timer of `ms` milliseconds, set now,
    // has fired: the event a test waits for to show that something due
    // sooner did not happen. False when it did not fire within 10 s.
    bool RunPastTimer(int ms);
    // The code of the WM_QUIT that RunUntilIdle or RunUntil took.
    std::optional<int> QuitCode() const { return quitCode_; }

    // The composed screen (brought up to date first).
    const Bitmap& Screen();
    COLORREF Pixel(POINT screen);
    // A pixel at client coordinates of a window.
    COLORREF Pixel(HWND hwnd, POINT client);

    // Runs `hook` whenever a message loop is about to sleep: the way to
    // answer a modal box. An empty hook leaves the display unattended.
    void OnIdle(std::function<void()> hook);

    HeadlessBackend& Backend() { return *backend_; }

private:
    void Settle();

    HeadlessScreen screen_;
    HeadlessBackend* backend_;
    std::optional<int> quitCode_;
};

}  // namespace platform::headless
