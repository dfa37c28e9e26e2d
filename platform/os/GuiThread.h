#pragma once
// The GUI thread as the services below the window system see it: the
// thread that owns the windows and serves, from its message loop, the calls
// other threads hand it. The window system provides one
// (platform/window/GuiCallQueue.h); the program gives it to whoever needs it
// (the element runtime's timer), so that code builds and runs without a
// window system, and its tests serve the calls with a stand-in of their own.

#include <memory>

#include "platform/os/GuiCall.h"

namespace platform {

class GuiThread {
public:
    virtual ~GuiThread() = default;

    // True when called on the GUI thread itself.
    virtual bool IsCurrent() const = 0;
    // Any thread: queues `call` for the GUI thread and wakes its loop, which
    // serves it (or cancels it, when the queue is cleared).
    virtual void Queue(std::shared_ptr<GuiCall> call) = 0;
};

}  // namespace platform
