#pragma once
// The window system's side of the calls other threads hand to the GUI
// thread (platform/os/GuiCall): they wait in its message queue, and its
// message loop serves them (GetMessageA, PeekMessageA).

#include <functional>
#include <memory>

#include "platform/os/GuiCall.h"
#include "platform/os/GuiThread.h"

namespace platform {

// Queues a call for the GUI thread and wakes its message loop. Any thread.
void QueueGuiCall(std::shared_ptr<GuiCall> call);
// GUI thread: serves every call queued so far. The message loop calls it.
void ServeGuiCalls();
// Runs `proc` on the GUI thread and waits for it (directly when already on
// the GUI thread). Not cancellable: use GuiHandoff for that.
void RunOnGuiThread(std::function<void()> proc);

// The window system's GUI thread, the thread the window system belongs to,
// as the code below the window system takes it. The first call makes sure
// the window system exists, so call it on the GUI thread.
GuiThread& WindowSystemGuiThread();

}  // namespace platform
