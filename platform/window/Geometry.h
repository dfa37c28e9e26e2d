#pragma once
// Positions, sizes and coordinates of windows, and hit testing.
//
// A child window's rectangle is given in its parent's client coordinates,
// a top-level window's in screen coordinates. Moving a window sends it
// WM_MOVE with the new position of its client area; resizing sends WM_SIZE
// with the new client size (WM_MOVE first when both change).

#include "platform/window/WindowTypes.h"

namespace platform {

// SetWindowPos: `insertAfter` is HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or the sibling to place the window below; `flags` are the
// SWP_* flags (SWP_SHOWWINDOW / SWP_HIDEWINDOW show and hide without
// WM_SHOWWINDOW, as in Windows).
bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags);
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool BringWindowToTop(HWND hwnd);

// The window rectangle in screen coordinates, frame included.
bool GetWindowRect(HWND hwnd, RECT* rect);
// The client area in client coordinates: (0, 0, width, height).
bool GetClientRect(HWND hwnd, RECT* rect);
bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);
// Converts points from the client coordinates of `from` to those of `to`
// (0: the screen).
int MapWindowPoints(HWND from, HWND to, POINT* points, unsigned count);

// The deepest visible, enabled window under a screen point, asking each
// candidate with WM_NCHITTEST (HTTRANSPARENT passes the point on to the
// windows below). 0 where no window of ours is.
HWND WindowFromPoint(POINT screen);
// The same, also giving the hit-test code of the window found.
HWND HitTestScreen(POINT screen, LRESULT* hit);
// The child of `parent` under a point in the parent's client coordinates
// (hidden and disabled children included), `parent` itself when none is,
// 0 when the point lies outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT client);

// For the window system: gives a window a new rectangle (parent client
// coordinates), sending WM_MOVE and WM_SIZE for what changed (WM_SIZE
// always when `alwaysSize`) with `sizeType` in WM_SIZE's wParam.
void ApplyWindowRect(HWND hwnd, const RECT& rect, WPARAM sizeType, bool alwaysSize = false);

}  // namespace platform
