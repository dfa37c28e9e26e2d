#pragma once
// The synchronous hand-off of a worker thread to the GUI thread: Run
// queues a procedure for the GUI thread's loop and waits until it has run
// there. The waiter's owner can Cancel: a hand-off that the GUI thread has
// not begun to serve is dropped and its waiter released, so a worker
// blocked in Run can always be joined, even by a GUI thread that is not
// serving messages at that moment. A hand-off already running is never
// interrupted: Cancel returns at once and the waiter is released when it
// ends.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/os/GuiCall.h"
#include "platform/os/GuiThread.h"

namespace platform {

class GuiHandoff {
public:
    // Hands off to `gui`, which outlives the hand-off; null: there is no GUI
    // thread, and every hand-off does nothing.
    explicit GuiHandoff(GuiThread* gui) : gui_(gui) {}

    // Worker thread: runs `proc` on the GUI thread and waits. True when it
    // ran; false when cancelled (before or while waiting) or without a GUI
    // thread, and then it did not run. On the GUI thread itself the
    // procedure runs at once.
    bool Run(std::function<void()> proc);
    // Any thread: cancels the hand-off waiting now, if it has not begun,
    // and every later one until Reset.
    void Cancel();
    void Reset();
    bool Cancelled() const;

private:
    GuiThread* const gui_;
    mutable std::mutex mutex_;
    std::shared_ptr<GuiCall> current_;
    bool cancelled_ = false;
};

}  // namespace platform
