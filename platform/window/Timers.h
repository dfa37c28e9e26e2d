#pragma once
// Window timers: SetTimer and KillTimer. A due timer turns into a WM_TIMER
// message when the message loop finds nothing more urgent to do (posted
// messages and painting come first), so timers never pile up: each timer
// delivers at most one WM_TIMER per due time, and the next one falls due
// one interval after that WM_TIMER was taken.

#include "platform/window/TimerList.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Starts or restarts timer `id` of `hwnd`; returns the id, or 0 when the
// window does not exist. Without a window a new id is chosen and returned.
// Intervals below USER_TIMER_MINIMUM are raised to it.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT ms, TIMERPROC proc);
bool KillTimer(HWND hwnd, uintptr_t id);

}  // namespace platform
