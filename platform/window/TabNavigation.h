#pragma once
// Tab and Shift+Tab move the keyboard focus between the controls of a
// top-level window that has Tab navigation switched on.
//
// The Tab order walks the window's descendants depth first, the children
// of each window sorted by their Tab position (ties by creation order). A
// window takes part when it has WS_TABSTOP, a Tab position of 0 or more,
// and it and its ancestors are visible and enabled. A new window's Tab
// position is one past the highest among its siblings; SetTabOrder places
// it elsewhere, moving the siblings at that position or above up by one.
//
// The Tab key is taken out of the message stream (with the '\t' it types)
// unless the focused control asks for it in WM_GETDLGCODE (DLGC_WANTTAB or
// DLGC_WANTALLKEYS), or Ctrl or Alt is held.

#include "platform/window/WindowTypes.h"

namespace platform {

// Switches Tab navigation on or off for a top-level window (off at start).
bool SetTabNavigation(HWND topLevel, bool on);
bool GetTabNavigation(HWND topLevel);

// A window's place in its siblings' Tab order; negative leaves it out.
bool SetTabOrder(HWND hwnd, int position);
int GetTabOrder(HWND hwnd);

// The next (or previous) Tab stop after `from` inside `root`, wrapping
// around; the first (last) when `from` is not a Tab stop of `root`. 0 when
// there is none.
HWND GetNextDlgTabItem(HWND root, HWND from, bool previous);

// For the message loop: true when the message was a Tab that moved the
// focus (or the character it typed), which is then not dispatched.
bool HandleTabNavigation(const MSG& msg);

}  // namespace platform
