#pragma once
// Showing, hiding, minimising, maximising, enabling and disabling windows.
//
// ShowWindow sends WM_SHOWWINDOW when the visibility changes, WM_SIZE (and
// WM_MOVE) when a window is minimised, maximised or restored, and activates
// a top-level window for the commands that show and activate. Minimising
// sends the window WM_ACTIVATE(WA_INACTIVE) with the minimised flag in the
// high word, and moves activation elsewhere when it was active. Hiding a
// window takes the focus, the capture and the activation away from it.

#include "platform/window/WindowTypes.h"

namespace platform {

// Applies an SW_* command; returns whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
// True when the window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(HWND hwnd);
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);

// Enables or disables mouse and keyboard input to the window; sends
// WM_ENABLE when the state changes. Disabling takes the focus and the
// capture away from the window and its descendants. Returns whether the
// window was disabled before.
bool EnableWindow(HWND hwnd, bool enable);
// True when the window itself is enabled (its ancestors may not be).
bool IsWindowEnabled(HWND hwnd);

}  // namespace platform
