#pragma once
// The non-client area of a window in the classic look: the sizing or fixed
// frame, the caption bar with its text and close button, a single-line
// border, and the sunken client edge. DefWindowProcA draws it for
// WM_NCPAINT and answers WM_NCHITTEST from the same geometry.

#include "platform/gdi/Dc.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Draws the frame of `hwnd` into `dc`, whose origin is the window's
// top-left corner.
void DrawFrame(HWND hwnd, HDC dc);
// The hit-test code (HTCLIENT, HTCAPTION, HTCLOSE, HTLEFT, ..., HTBORDER,
// HTNOWHERE) of a point in screen coordinates.
LRESULT FrameHitTest(HWND hwnd, POINT screen);

}  // namespace platform
