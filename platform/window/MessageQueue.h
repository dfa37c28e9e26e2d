#pragma once
// The GUI thread's queue: posted messages (input included, in the order it
// arrived), the quit request, and calls handed over by other threads. Any
// thread may post or queue a call; each does so under the queue's lock and
// then wakes the display backend, so a loop asleep in it returns.

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/os/GuiCall.h"
#include "platform/window/WindowTypes.h"

namespace platform {

class Backend;

class MessageQueue {
public:
    void Post(const MSG& msg);
    // The first message for `hwnd` (0: any window, and thread messages)
    // whose number lies in [min, max] (both 0: any), removed when `remove`.
    bool Take(MSG& out, HWND hwnd, UINT min, UINT max, bool remove);
    // Drops every message addressed to that window.
    void DropFor(HWND hwnd);
    bool HasMessages() const;

    void PostQuit(int code);
    // Takes a pending quit request.
    bool TakeQuit(int& code);
    // The code of a pending quit request, left pending.
    bool PeekQuit(int& code) const;

    void PushCall(std::shared_ptr<GuiCall> call);
    std::vector<std::shared_ptr<GuiCall>> TakeCalls();
    bool HasCalls() const;

    // The backend to wake after a post from any thread; null while none.
    void SetWakeTarget(Backend* backend);
    // Wakes the backend (any thread).
    void Wake();

    // Forgets everything queued; cancels the calls, releasing their waiters.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<MSG> posted_;
    std::deque<std::shared_ptr<GuiCall>> calls_;
    bool quit_ = false;
    int quitCode_ = 0;
    Backend* wakeTarget_ = nullptr;
};

}  // namespace platform
