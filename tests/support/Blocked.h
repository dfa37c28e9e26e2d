#pragma once
// Conditions a test waits on instead of a fixed time: `WaitUntil` polls a
// condition, and `Blocked` tells whether a thread of this process sleeps in
// the kernel (its state in /proc is 'S'), which is how a test knows that a
// thread has reached a wait before it checks that the wait holds.

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// The calling thread's kernel id.
inline pid_t ThreadId() { return pid_t(::syscall(SYS_gettid)); }

// True when thread `tid` of this process sleeps in the kernel (a lock, a
// condition variable, a poll); false when it runs or has ended.
inline bool Blocked(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // "tid (name) S ...": the state follows the last ')'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// Polls `done` until it holds or `timeoutMs` passes; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the poll's pace, not a wait for time
    }
    return true;
}

}  // namespace testsupport
