#pragma once
// A thread object: a body procedure run on its own thread once started, a
// running mark, an interruptible sleep for the body, and a join that never
// kills. The destructor joins; an object destroyed by its own body (a
// worker that frees itself when it ends) lets its thread run out instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class Thread {
public:
    explicit Thread(std::function<void(Thread&)> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body; false when it was started before, or when the
    // system has no thread to give (then it may be started again later).
    bool Start();
    // Waits until the body has returned. Does nothing when not started,
    // already joined, or called from the thread itself.
    void Join();
    // Started and the body has not returned yet.
    bool Running() const;
    bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

    // For the body: sleeps `ms` milliseconds; false when Wake cut the
    // sleep short.
    bool Sleep(uint32_t ms);
    // Any thread: ends the body's current sleep, or its next one at once.
    void Wake();

private:
    // Shared with the running thread, so the running mark and the wake-up
    // outlive an object freed while its thread ends.
    struct State;
    std::function<void(Thread&)> body_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace platform
