#include "platform/os/Thread.h"

#include <chrono>

namespace platform {

Thread::Thread(std::function<void(Thread&)> body) : body_(std::move(body)) {}

Thread::~Thread() {
    if (thread_.joinable()) {
        if (IsCurrent())
            thread_.detach();  // an object freed by its own body: let the thread finish
        else
            thread_.join();
    }
}

bool Thread::Start() {
    if (thread_.joinable() || running_.load()) return false;
    running_.store(true);
    thread_ = std::thread([this] {
        if (body_) body_(*this);
        running_.store(false);
    });
    return true;
}

void Thread::Join() {
    if (thread_.joinable() && !IsCurrent()) thread_.join();
}

bool Thread::Sleep(uint32_t ms) {
    std::unique_lock lock(mutex_);
    const bool woken =
        wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_; });
    woken_ = false;
    return !woken;
}

void Thread::Wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    wake_.notify_all();
}

}  // namespace platform
