#pragma once
// Keyboard focus, activation and mouse capture.
//
// One top-level window is active at a time; the focus, when any window
// has it, lies inside the active window. Activating a window sends the
// previously active one WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE),
// takes the focus out of it (WM_KILLFOCUS), raises the new window to the
// top and sends it WM_NCACTIVATE(TRUE) and WM_ACTIVATE; DefWindowProcA
// answers WM_ACTIVATE by giving the focus back to the control that had it
// when the window was last active, or to the window itself.

#include "platform/window/WindowTypes.h"

namespace platform {

// Gives the keyboard focus to `hwnd` (0: to no window), activating its
// top-level window first. Sends WM_KILLFOCUS to the window losing it, then
// WM_SETFOCUS to the one gaining it. Returns the window that had it; 0 when
// `hwnd` is disabled or not a window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Activates the top-level window of `hwnd`; returns the one active before.
// A hidden or disabled window is not activated (0).
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// Sends every mouse message to `hwnd` until released; returns the window
// that had the capture. The window losing it gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// For the window system: activation with the way it happened (WA_ACTIVE or
// WA_CLICKACTIVE).
HWND ActivateWindow(HWND hwnd, WORD how);
// The focus and the capture leave a window and its descendants.
void TakeFocusAndCaptureFrom(HWND hwnd);
// A window and its descendants are going away or being hidden: the focus,
// the capture and the activation leave them (with their messages).
void LeaveInputTo(HWND hwnd);
// Activates the best remaining top-level window other than `gone`: its
// owner when that can be active, else the highest one that can.
void ActivateAnotherWindow(HWND gone, HWND owner = 0);

}  // namespace platform
