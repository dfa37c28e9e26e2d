#pragma once
// A display backend: what the window system needs of the desktop it shows
// on. The window system keeps every window, composes the screen into one
// bitmap and routes input; a backend supplies the screen size, sleeps until
// something happens, turns its native input into the input functions of
// platform/window/Input.h, and shows what the compositor drew.
//
// The window system owns this interface and its default, the in-memory
// screen of HeadlessBackend.h; the displays above it (platform/backend)
// implement it: `sdl` shows each visible top-level window as a real window,
// and headless::Display lets tests drive the in-memory screen;
// CurrentBackend.h installs the one in use. Everything here runs on the GUI
// thread except Wake.
//
// How a backend of real windows fits in:
// - ScreenSize: the desktop's size, so windows keep their places.
// - TopLevelChanged: create, show, hide, move, retitle and destroy the
//   real window of a top-level window; it shows the client area
//   (GetClientRect, ClientToScreen), as the desktop draws the frame.
// - Present: copy the client area of each top-level window that meets the
//   area, either from the composed screen or, where windows of ours
//   overlap, from Compositor::RenderTopLevel.
// - WaitForEvents: SDL_WaitEventTimeout (SDL_WaitEvent for no limit), then
//   every pending event: mouse positions plus the window's client origin
//   go to InputMouseMove / InputMouseButton / InputMouseWheel, keys to
//   InputKey, SDL_TEXTINPUT (converted to Windows-1251) to InputChar, a
//   close request to PostMessageA(hwnd, WM_CLOSE, 0, 0), a move or resize
//   by the desktop to SetWindowPos.
// - Wake: SDL_PushEvent of a user event.

#include <string>
#include <string_view>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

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

    // The desktop's clipboard as Windows-1251 text. This default keeps it
    // in memory, for displays without a clipboard of their own.
    virtual void SetClipboardText(std::string_view text) { clipboard_ = std::string(text); }
    virtual std::string ClipboardText() const { return clipboard_; }

    // True when someone can answer a modal box: a person at a real display,
    // or a test that drives the headless display. A message box shown on a
    // display that nobody attends is written to standard error instead.
    virtual bool Attended() const = 0;

private:
    std::string clipboard_;
};

}  // namespace platform
