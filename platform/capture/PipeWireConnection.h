#pragma once
// A connection to the PipeWire daemon whose loop runs on its own thread
// (pw_thread_loop). Connecting never waits for a daemon that is not there:
// a missing socket fails at once, and one that does not answer within the
// given time counts as absent.

#include <chrono>
#include <memory>

#include "platform/os/Result.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;

namespace platform::capture {

// How long a listing waits for the daemon to answer.
inline constexpr std::chrono::milliseconds kPipeWireAnswerTime{200};
// How long a listing through the camera portal waits for the session
// manager to let the new connection see the cameras.
inline constexpr std::chrono::milliseconds kPortalGrantTime{1000};

class PipeWireConnection {
public:
    // Connects to the daemon of this session (PIPEWIRE_REMOTE, else
    // pipewire-0 in XDG_RUNTIME_DIR), in a sandbox through the camera
    // portal (CameraPortal), and checks that it answers within `wait`.
    static Result<std::unique_ptr<PipeWireConnection>> Connect(std::chrono::milliseconds wait);
    ~PipeWireConnection();
    PipeWireConnection(const PipeWireConnection&) = delete;
    PipeWireConnection& operator=(const PipeWireConnection&) = delete;

    pw_thread_loop* Loop() const { return loop_; }
    pw_core* Core() const { return core_; }

    // With the loop locked: waits until the daemon has answered everything
    // asked so far, at most `wait`. False when it did not, or the
    // connection broke.
    bool SyncLocked(std::chrono::milliseconds wait);

    // With the loop locked: true once the connection to the daemon broke.
    bool BrokenLocked() const { return broken_; }

private:
    PipeWireConnection() = default;

    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    struct Listener;
    std::unique_ptr<Listener> listener_;
    int pendingSeq_ = -1;
    bool synced_ = false;
    bool broken_ = false;
};

// Holds the thread loop's lock for its lifetime.
class PipeWireLock {
public:
    explicit PipeWireLock(pw_thread_loop* loop);
    ~PipeWireLock();
    PipeWireLock(const PipeWireLock&) = delete;
    PipeWireLock& operator=(const PipeWireLock&) = delete;

private:
    pw_thread_loop* loop_;
};

}  // namespace platform::capture
