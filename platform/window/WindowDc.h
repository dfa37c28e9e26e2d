#pragma once
// Device contexts over the composed screen: a window's client area
// (GetDC), a whole window with its frame (GetWindowDC), and the screen
// (GetDC(0), GetWindowDC(0)).
//
// They read and write the screen bitmap itself, so a BitBlt from
// GetWindowDC of a window copies what the screen shows there: the window,
// its child windows and any window of ours that covers it. Before handing
// one out, the compositor brings the screen up to date. Drawing through a
// window DC is clipped to the window's visible rectangle; when the DC is
// released, windows above it that the drawing may have covered are
// composed again on top.

#include "platform/gdi/Dc.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Null for a window that does not exist. A hidden window's DC draws
// nothing.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// 1 when the DC was one of these and is freed now, else 0.
int ReleaseDC(HWND hwnd, HDC dc);

}  // namespace platform
