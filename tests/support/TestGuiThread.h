#pragma once
// A GUI thread for tests without a window system: the thread that creates
// it, which serves the calls handed to it while the test runs its loop
// (RunUntil, RunUntilIdle), as the window system's message loop does in
// the program.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/os/GuiCall.h"
#include "platform/os/GuiThread.h"

namespace testsupport {

class TestGuiThread final : public platform::GuiThread {
public:
    TestGuiThread() = default;
    // Calls still queued are cancelled, releasing their waiters.
    ~TestGuiThread() override {
        for (auto& call : Take()) call->Cancel();
    }
    TestGuiThread(const TestGuiThread&) = delete;
    TestGuiThread& operator=(const TestGuiThread&) = delete;

    bool IsCurrent() const override { return std::this_thread::get_id() == owner_; }
    void Queue(std::shared_ptr<platform::GuiCall> call) override {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        queued_.notify_all();
    }

    // A call waits to be served.
    bool HasCalls() const {
        std::lock_guard lock(mutex_);
        return !calls_.empty();
    }
    // Serves the calls queued so far (not those they queue); true when
    // there were any.
    bool ServeQueued() {
        auto calls = Take();
        for (auto& call : calls) call->Serve();
        return !calls.empty();
    }
    // Serves calls until none is left.
    void RunUntilIdle() {
        while (ServeQueued()) {
        }
    }
    // Serves calls, waiting for more, until `done` holds or `timeoutMs`
    // passes; returns `done()`. `done` is looked at after every round and at
    // least every 5 ms.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            ServeQueued();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return done();
            std::unique_lock lock(mutex_);
            queued_.wait_for(lock, std::chrono::milliseconds(5), [this] { return !calls_.empty(); });
        }
    }

private:
    std::deque<std::shared_ptr<platform::GuiCall>> Take() {
        std::lock_guard lock(mutex_);
        std::deque<std::shared_ptr<platform::GuiCall>> taken;
        taken.swap(calls_);
        return taken;
    }

    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<platform::GuiCall>> calls_;
};

}  // namespace testsupport
