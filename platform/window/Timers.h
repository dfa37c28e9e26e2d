#pragma once
// Window timers: SetTimer and KillTimer. A due timer turns into a WM_TIMER
// message when the message loop finds nothing more urgent to do (posted
// messages and painting come first), so timers never pile up: each timer
// delivers at most one WM_TIMER per due time, and the next one falls due
// one interval after that WM_TIMER was taken.

#include <chrono>
#include <optional>
#include <vector>

#include "platform/window/WindowTypes.h"

namespace platform {

class TimerList {
public:
    using Clock = std::chrono::steady_clock;

    uintptr_t Set(HWND hwnd, uintptr_t id, UINT ms, TIMERPROC proc);
    bool Kill(HWND hwnd, uintptr_t id);
    // Forgets the timers of a window (it is being destroyed).
    void KillAllOf(HWND hwnd);
    void Clear();

    // The WM_TIMER message of the timer that fell due first (for `hwnd`,
    // 0: any); when `remove`, the timer's next due time is one interval on.
    std::optional<MSG> TakeDue(HWND hwnd, Clock::time_point now, bool remove = true);
    // Milliseconds until the next timer falls due (0 when one is due), or
    // -1 without timers.
    int MillisecondsToNext(Clock::time_point now) const;

private:
    struct Timer {
        HWND hwnd;
        uintptr_t id;
        Clock::duration interval;
        Clock::time_point due;
        TIMERPROC proc;
    };
    std::vector<Timer> timers_;
    uintptr_t nextThreadTimerId_ = 1;
};

// The shortest interval a timer keeps (smaller ones are raised to it).
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

// Starts or restarts timer `id` of `hwnd`; returns the id, or 0 when the
// window does not exist. Without a window a new id is chosen and returned.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT ms, TIMERPROC proc);
bool KillTimer(HWND hwnd, uintptr_t id);

}  // namespace platform
