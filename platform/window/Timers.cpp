/*
 * Forwards timer calls to the window state's TimerList, after checking in SetTimer that a nonzero
 * handle names an existing window.
 */
#include "platform/window/Timers.h"

#include "platform/window/WindowState.h"

namespace platform {

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT ms, TIMERPROC proc) {
    if (hwnd != 0 && !Wstate().Find(hwnd)) return 0;
    return Wstate().Timers().Set(hwnd, id, ms, proc);
}

bool KillTimer(HWND hwnd, uintptr_t id) { return Wstate().Timers().Kill(hwnd, id); }

}  // namespace platform
