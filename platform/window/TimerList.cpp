/*
 * Keeps the timers in an unsorted vector and scans it for the earliest due time. Set adds or
 * replaces an entry, TakeDue turns an elapsed one into a WM_TIMER message and moves its due time
 * on, and MillisecondsToNext tells a waiting loop how long it may sleep. Entries repeat until
 * Kill, KillAllOf or Clear removes them.
 */
#include "platform/window/TimerList.h"

#include <algorithm>

#include "platform/os/Time.h"
#include "platform/window/Messages.h"

namespace platform {

uintptr_t TimerList::Set(HWND hwnd, uintptr_t id, UINT ms, TIMERPROC proc) {
    // Without a window the caller's id is ignored and the counter supplies a fresh one.
    if (hwnd == 0) id = nextThreadTimerId_++;
    const auto interval = std::chrono::milliseconds(std::max(ms, USER_TIMER_MINIMUM));
    const auto due = Clock::now() + interval;
    for (auto& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, interval, due, proc};
            return id;
        }
    }
    timers_.push_back(Timer{hwnd, id, interval, due, proc});
    return id;
}

bool TimerList::Kill(HWND hwnd, uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

void TimerList::KillAllOf(HWND hwnd) {
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void TimerList::Clear() { timers_.clear(); }

std::optional<MSG> TimerList::TakeDue(HWND hwnd, Clock::time_point now, bool remove) {
    Timer* first = nullptr;
    for (auto& t : timers_) {
        if (t.due > now || (hwnd != 0 && t.hwnd != hwnd)) continue;
        // The strict comparison lets the entry nearer the front win when due times are equal.
        if (!first || t.due < first->due) first = &t;
    }
    if (!first) return std::nullopt;
    // Counts from now, not from the missed due time: a 10 ms timer taken 35 ms late falls due 10
    // ms from now, with no catch-up messages.
    if (remove) first->due = now + first->interval;
    MSG msg;
    msg.hwnd = first->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = first->id;
    msg.lParam = reinterpret_cast<LPARAM>(first->proc);
    msg.time = GetTickCount();
    return msg;
}

int TimerList::MillisecondsToNext(Clock::time_point now) const {
    if (timers_.empty()) return -1;
    auto next = timers_.front().due;
    for (const auto& t : timers_) next = std::min(next, t.due);
    if (next <= now) return 0;
    // Round up, so a loop that sleeps this long finds the timer due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    // The cap keeps a very long wait within int.
    return int(std::min<int64_t>(wait.count(), 1 << 30));
}

}  // namespace platform
