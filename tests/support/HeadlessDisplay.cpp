/*
 * Each input call injects its event through the platform's input functions and then goes through
 * Settle, which drains the message loop. The window overloads only convert client coordinates and
 * forward to the screen ones. RunUntil alternates draining with short sleeps in the backend, and
 * RunPastTimer builds on it; both reach the messages through RunUntilIdle, which also stores the
 * quit code.
 */
#include "tests/support/HeadlessDisplay.h"

#include <algorithm>
#include <chrono>

#include "platform/window/Compositor.h"
#include "platform/window/Geometry.h"
#include "platform/window/HeadlessBackend.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowSystem.h"

namespace platform::headless {

namespace {

// How long RunUntil sleeps at most before it looks at its condition again.
constexpr int kDonePollMs = 5;

POINT ToScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

// The key that types a byte on a plain keyboard, 0 for none.
uint32_t KeyOf(unsigned char c) {
    // Virtual-key codes of letters are their capital ASCII codes, so 'q' (113) gives 113 - 97 + 65
    // = 81, the code of 'Q'.
    if (c >= 'a' && c <= 'z') return uint32_t(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c == ' ') return VK_SPACE;
    return 0;
}

uint32_t ControlKeyOf(unsigned char c) {
    switch (c) {
    case '\r':
    // Either line-end byte is a full Enter, so "\r\n" presses it twice.
    case '\n': return VK_RETURN;
    case '\t': return VK_TAB;
    case '\b': return VK_BACK;
    case 27: return VK_ESCAPE;
    default: return 0;
    }
}

}  // namespace

// backend_ points into screen_, which is declared first and so is already constructed here.
Display::Display(SIZE screen) : screen_(screen), backend_(&screen_.Backend()) {}

void Display::Settle() {
    // Draining inside the hook would take messages away from the modal loop that called it. A
    // WM_QUIT taken here shows up only in QuitCode.
    if (!backend_->InIdleHook()) RunUntilIdle();
}

void Display::MoveMouse(POINT screen) {
    InputMouseMove(screen);
    Settle();
}

void Display::Press(POINT screen, MouseButton button) {
    InputMouseButton(button, true, screen);
    Settle();
}

void Display::Release(POINT screen, MouseButton button) {
    InputMouseButton(button, false, screen);
    Settle();
}

void Display::Click(POINT screen, MouseButton button) {
    // Press settles first, so outside an idle hook its effects are complete before the release is
    // injected.
    Press(screen, button);
    Release(screen, button);
}

void Display::DoubleClick(POINT screen, MouseButton button) {
    Click(screen, button);
    Click(screen, button);
}

void Display::Wheel(POINT screen, int notches) {
    InputMouseWheel(notches * WHEEL_DELTA, screen);
    Settle();
}

void Display::MoveMouse(HWND hwnd, POINT client) { MoveMouse(ToScreen(hwnd, client)); }
void Display::Press(HWND hwnd, POINT client, MouseButton button) { Press(ToScreen(hwnd, client), button); }
void Display::Release(HWND hwnd, POINT client, MouseButton button) { Release(ToScreen(hwnd, client), button); }
void Display::Click(HWND hwnd, POINT client, MouseButton button) { Click(ToScreen(hwnd, client), button); }
void Display::Wheel(HWND hwnd, POINT client, int notches) { Wheel(ToScreen(hwnd, client), notches); }

void Display::KeyDown(uint32_t vk) {
    InputKey(vk, true);
    Settle();
}

void Display::KeyUp(uint32_t vk) {
    InputKey(vk, false);
    Settle();
}

void Display::PressKey(uint32_t vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void Display::Type(std::string_view text) {
    for (const char ch : text) {
        // Where char is signed, byte 0xC0 would otherwise reach InputChar as -64 instead of 192.
        const auto c = static_cast<unsigned char>(ch);
        if (const uint32_t control = ControlKeyOf(c)) {
            PressKey(control);
        } else if (const uint32_t key = KeyOf(c)) {
            // 'a' and 'A' share one key; Shift and the character sent between key down and key up
            // tell them apart.
            const bool shift = c >= 'A' && c <= 'Z';
            if (shift) InputKey(VK_SHIFT, true);
            InputKey(key, true);
            InputChar(c);
            InputKey(key, false);
            if (shift) InputKey(VK_SHIFT, false);
            Settle();
        } else {
            InputChar(c);
            Settle();
        }
    }
}

bool Display::RunUntilIdle() {
    int code = 0;
    if (PumpMessages(&code)) return true;
    // The code stays until a later WM_QUIT overwrites it.
    quitCode_ = code;
    return false;
}

bool Display::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (!RunUntilIdle()) break;
        // Draining may have just made the condition hold; checking here saves a needless sleep.
        if (done()) break;
        const auto now = Clock::now();
        if (now >= deadline) break;
        // Rounding up turns a remaining 0.3 ms into 1 rather than 0. A timer due in 3 ms then
        // shortens the wait to 3, and a negative timer value leaves it alone.
        int wait = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        const int timer = Ws().Timers().MillisecondsToNext(now);
        if (timer >= 0) wait = std::min(wait, timer);
        // Another thread may make `done` hold without sending anything that
        // wakes the wait: look again every few milliseconds.
        backend_->WaitForEvents(std::clamp(wait, 1, kDonePollMs));
    }
    // Asked once more, so a condition met at the deadline or alongside a quit still counts.
    return done();
}

bool Display::RunPastTimer(int ms) {
    // The timer callback is a plain function pointer and can capture nothing, hence a static flag,
    // cleared on each call.
    static bool sFired;
    sFired = false;
    const uintptr_t id = SetTimer(0, 0, UINT(ms), [](HWND, UINT, uintptr_t, DWORD) { sFired = true; });
    const bool fired = id != 0 && RunUntil([] { return sFired; }, 10000);
    // A SetTimer timer repeats until it is killed.
    KillTimer(0, id);
    return fired;
}

const Bitmap& Display::Screen() {
    Ws().Screen().Compose();
    return Ws().Screen().ScreenBitmap();
}

COLORREF Display::Pixel(POINT screen) {
    const Bitmap& bitmap = Screen();
    // Points off the screen give CLR_INVALID instead of reading outside the bitmap.
    return bitmap.Contains(screen.x, screen.y) ? bitmap.PixelAt(screen.x, screen.y) : CLR_INVALID;
}

COLORREF Display::Pixel(HWND hwnd, POINT client) { return Pixel(ToScreen(hwnd, client)); }

void Display::OnIdle(std::function<void()> hook) { backend_->SetIdleHook(std::move(hook)); }

}  // namespace platform::headless
