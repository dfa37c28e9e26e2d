#pragma once
// A procedure that another thread hands to the GUI thread and waits for.
// The GUI thread serves queued calls from its loop (platform/os/GuiThread);
// the waiting thread, or whoever owns it, can cancel a call that has not
// begun, which releases the waiter at once. A call that has begun always
// runs to its end.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class GuiCall {
public:
    explicit GuiCall(std::function<void()> proc);

    // GUI thread: runs the procedure unless the call was cancelled first.
    void Serve();
    // The waiting thread: blocks until the call has run (true) or was
    // cancelled before it began (false).
    bool Wait();
    // Any thread: stops a call that has not begun and releases its waiter.
    // True when the call will not run; false when it is running or done.
    bool Cancel();
    bool Done() const;

private:
    enum class State { Queued, Running, Done, Cancelled };
    std::function<void()> proc_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Queued;
};

}  // namespace platform
