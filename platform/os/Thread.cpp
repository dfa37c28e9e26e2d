#include "platform/os/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace platform {

struct Thread::State {
    std::atomic<bool> running{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    // Set once Start has stored the thread handle: the body waits for it,
    // so a body that frees its object never races the store.
    bool launched = false;
};

Thread::Thread(std::function<void(Thread&)> body) : body_(std::move(body)), state_(std::make_shared<State>()) {}

Thread::~Thread() {
    if (!thread_.joinable()) return;
    if (IsCurrent()) thread_.detach();
    else thread_.join();
}

bool Thread::Start() {
    if (thread_.joinable() || state_->running.load()) return false;
    state_->running.store(true);
    {
        std::lock_guard lock(state_->mutex);
        state_->launched = false;
    }
    try {
        thread_ = std::thread([this, body = body_, state = state_] {
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->launched; });
            }
            if (body) body(*this);
            // `this` may be gone now; the shared state is not.
            state->running.store(false);
        });
    } catch (const std::system_error&) {
        state_->running.store(false);
        return false;
    }
    // The body may free this object as soon as it is launched: only the
    // local reference to the state is used from here on.
    const std::shared_ptr<State> state = state_;
    {
        std::lock_guard lock(state->mutex);
        state->launched = true;
    }
    state->wake.notify_all();
    return true;
}

void Thread::Join() {
    if (thread_.joinable() && !IsCurrent()) thread_.join();
}

bool Thread::Running() const { return state_->running.load(); }

bool Thread::Sleep(uint32_t ms) {
    std::unique_lock lock(state_->mutex);
    const bool woken = state_->wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->woken; });
    state_->woken = false;
    return !woken;
}

void Thread::Wake() {
    std::lock_guard lock(state_->mutex);
    state_->woken = true;
    state_->wake.notify_all();
}

}  // namespace platform
