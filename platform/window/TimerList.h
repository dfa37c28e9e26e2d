#pragma once
// The list behind window timers (Timers.h): each timer's window, id,
// interval, next due time and procedure. A due timer turns into one
// WM_TIMER message, and its next due time is one interval after that
// message was taken, so timers never pile up.

#include <chrono>
#include <optional>
#include <vector>

#include "platform/window/WindowTypes.h"

namespace platform {

// The shortest interval a timer keeps (smaller ones are raised to it).
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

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

}  // namespace platform
