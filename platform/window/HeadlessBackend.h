#pragma once
// The headless display backend: a screen that exists only in memory. It
// has no native input of its own (tests inject input through
// headless::Display), sleeps on a condition variable until woken or the
// timeout passes, and presents nothing: the composed screen is read back
// from the compositor.
//
// An idle hook makes it attended: whenever a message loop is about to
// sleep, the hook runs first, so a test can answer a modal box that the
// code under test is waiting on.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/window/Backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(SIZE screen);

    SIZE ScreenSize() const override { return screen_; }
    void WaitForEvents(int timeoutMs) override;
    void Wake() override;
    void Present(const Bitmap& screen, const RECT& area) override;
    bool Attended() const override { return static_cast<bool>(idleHook_); }

    // Runs on the GUI thread each time a loop is about to sleep; null for
    // none (unattended).
    void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
    bool InIdleHook() const { return inIdleHook_; }
    // How many times the compositor presented, and how many times a loop
    // went to sleep (WaitForEvents with a timeout other than 0), for tests
    // of the loop itself.
    int PresentCount() const { return presents_; }
    int SleepCount() const { return sleeps_; }

private:
    SIZE screen_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_ = false;
    std::function<void()> idleHook_;
    bool inIdleHook_ = false;
    int presents_ = 0;
    int sleeps_ = 0;
};

// A headless backend nobody attends: what CurrentBackend starts with.
std::unique_ptr<Backend> MakeDefaultBackend();

}  // namespace platform
