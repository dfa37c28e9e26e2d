#pragma once
// Invalidation and painting: InvalidateRect marks part of a window for
// repainting, the compositor repaints it when the message loop is idle (or
// at once with UpdateWindow), and a window's WM_PAINT handler draws between
// BeginPaint and EndPaint.

#include "platform/gdi/Dc.h"
#include "platform/window/WindowTypes.h"

namespace platform {

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool fErase = false;  // true when WM_ERASEBKGND left the background alone
    RECT rcPaint{};       // the area to paint, client coordinates
};

// Marks a rectangle of the client area (null: all of it) for repainting;
// hwnd 0 marks the whole screen. The background is always erased before
// WM_PAINT, so `erase` changes nothing.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
// Composes the screen now if anything waits for repainting.
bool UpdateWindow(HWND hwnd);
// During a paint sent by the compositor: erases the background with
// WM_ERASEBKGND (once) and hands out the paint DC. Called at any other
// time: a DC over the whole client area.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// Tells the compositor which part of the client area (client coordinates;
// empty: none) the window's painting covers whatever lies beneath it, so
// that an area it covers whole is composed from this window up.
void SetOpaqueArea(HWND hwnd, const RECT& area);

}  // namespace platform
