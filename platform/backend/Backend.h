#pragma once
// A display backend: what the window system needs of the desktop it shows
// on. The window system keeps every window, composes the screen into one
// bitmap and routes input; a backend supplies the screen size, sleeps until
// something happens, turns its native input into the input functions of
// platform/window/Input.h, and shows what the compositor drew.
//
// Two backends exist or are planned: `headless` (Headless.h) keeps the
// screen in memory for tests; `sdl` shows each visible top-level window as
// a real window, sleeps in SDL_WaitEventTimeout and wakes on
// SDL_PushEvent. Everything here runs on the GUI thread except Wake.

#include <memory>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Types.h"
#include "platform/window/Types.h"

namespace platform {

// What happened to a top-level window, for backends that mirror top-level
// windows as windows of their own. The backend reads the window's current
// state through the window functions (IsWindowVisible, GetWindowRect,
// GetClientRect, GetWindowTextA, GetActiveWindow).
enum class TopLevelChange {
    Created,
    Shown,
    Hidden,
    Moved,        // position or size
    TextChanged,  // the caption
    Activated,
    Destroyed,
};

class Backend {
public:
    virtual ~Backend() = default;

    // The size of the screen in pixels.
    virtual SIZE ScreenSize() const = 0;

    // Sleeps until native input arrives, Wake is called or `timeoutMs`
    // passes (negative: no limit; 0: only looks). Native input found is
    // delivered through the input functions before returning. The message
    // loop calls this only when it has nothing else to do.
    virtual void WaitForEvents(int timeoutMs) = 0;
    // Makes a running WaitForEvents return, or the next one return at once.
    // Any thread; must not block.
    virtual void Wake() = 0;

    // The compositor has redrawn `area` (screen coordinates) of `screen`.
    virtual void Present(const Bitmap& screen, const RECT& area) = 0;
    // A top-level window changed (see TopLevelChange).
    virtual void TopLevelChanged(HWND hwnd, TopLevelChange change) {
        (void)hwnd;
        (void)change;
    }
    // SetCursor chose another cursor.
    virtual void CursorChanged(HCURSOR cursor) { (void)cursor; }

    // True when someone can answer a modal box: a person at a real display,
    // or a test that drives the headless display. A message box shown on a
    // display that nobody attends is written to standard error instead.
    virtual bool Attended() const = 0;
};

// The backend in use. A headless one without attendance is installed on
// first use; a program that shows windows installs its own at start.
Backend& CurrentBackend();
// Replaces the backend. The compositor's screen takes the new size.
void InstallBackend(std::unique_ptr<Backend> backend);
// A headless backend nobody attends: what CurrentBackend starts with.
std::unique_ptr<Backend> MakeDefaultBackend();

}  // namespace platform
