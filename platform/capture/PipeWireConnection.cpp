/*
 * Sets up and takes down a client connection to the PipeWire daemon, with a loop running on a
 * thread of its own. Connect builds loop, context and core in that order and returns the
 * connection only after a first round trip has succeeded. SyncLocked makes such a round trip: it
 * sends a sync and sleeps until the core's callbacks, on the loop's thread, set synced_ or
 * broken_. Those flags and pendingSeq_ are shared between the threads under the loop lock, which
 * PipeWireLock holds for a scope.
 */
#include "platform/capture/PipeWireConnection.h"

#include "platform/capture/CameraPortal.h"

#include <pipewire/pipewire.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform::capture {

// PipeWire links the hook into the core's list of listeners, so it must stay in place until the
// destructor has removed it.
struct PipeWireConnection::Listener {
    spa_hook hook{};
};

namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

}  // namespace

PipeWireLock::PipeWireLock(pw_thread_loop* loop) : loop_(loop) { pw_thread_loop_lock(loop_); }
PipeWireLock::~PipeWireLock() { pw_thread_loop_unlock(loop_); }

Result<std::unique_ptr<PipeWireConnection>> PipeWireConnection::Connect(std::chrono::milliseconds wait) {
    InitialiseOnce();
    // An early return below destroys the half-built connection, so the destructor tests each part
    // before releasing it.
    std::unique_ptr<PipeWireConnection> c(new PipeWireConnection);
    c->listener_ = std::make_unique<Listener>();
    c->loop_ = pw_thread_loop_new("vevidadido-camera", nullptr);
    if (!c->loop_) return Failure{std::string("cannot start the PipeWire loop")};
    // Only the client's own settings: no modules beyond the protocol, and
    // no attempt to start a daemon.
    c->context_ = pw_context_new(pw_thread_loop_get_loop(c->loop_),
                                 pw_properties_new(PW_KEY_CONFIG_NAME, "client.conf", nullptr), 0);
    if (!c->context_) return Failure{std::string("cannot set up a PipeWire context")};
    if (pw_thread_loop_start(c->loop_) < 0) return Failure{std::string("cannot start the PipeWire loop")};
    // In a sandbox, the camera portal's connection, which shows the
    // cameras only.
    int portalRemote = -1;
    if (InCameraSandbox()) {
        auto remote = OpenCameraPortalRemote();
        if (!remote) return Failure{remote.Error()};
        portalRemote = *remote;
    }
    PipeWireLock lock(c->loop_);
    // PipeWire takes over the portal's descriptor here and closes it, also when connecting fails.
    c->core_ = portalRemote >= 0 ? pw_context_connect_fd(c->context_, portalRemote, nullptr, 0)
                                 : pw_context_connect(c->context_, nullptr, 0);
    if (!c->core_) return Failure{std::string("no PipeWire daemon: ") + std::strerror(errno)};
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.done = [](void* data, uint32_t id, int seq) {
            auto* self = static_cast<PipeWireConnection*>(data);
            // The number tells this answer from a late one: after a sync that timed out as 4, its
            // answer must not complete sync 5.
            if (id == PW_ID_CORE && seq == self->pendingSeq_) {
                self->synced_ = true;
                pw_thread_loop_signal(self->loop_, false);
            }
        };
        e.error = [](void* data, uint32_t id, int, int, const char*) {
            auto* self = static_cast<PipeWireConnection*>(data);
            // An error on another object, such as one camera's node, leaves the connection usable.
            if (id == PW_ID_CORE) {
                self->broken_ = true;
                pw_thread_loop_signal(self->loop_, false);
            }
        };
        return e;
    }();
    pw_core_add_listener(c->core_, &c->listener_->hook, &events, c.get());
    if (!c->SyncLocked(wait)) return Failure{std::string("the PipeWire daemon does not answer")};
    return c;
}

// The caller holds the loop lock. The wait releases it while sleeping, without which the callbacks
// could not run. SyncLocked does not clear broken_, so on a broken connection it returns false
// without waiting.
bool PipeWireConnection::SyncLocked(std::chrono::milliseconds wait) {
    synced_ = false;
    pendingSeq_ = pw_core_sync(core_, PW_ID_CORE, 0);
    timespec deadline{};
    pw_thread_loop_get_time(loop_, &deadline, int64_t(wait.count()) * SPA_NSEC_PER_MSEC);
    while (!synced_ && !broken_) {
        if (pw_thread_loop_timed_wait_full(loop_, &deadline) == -ETIMEDOUT) break;
    }
    return synced_ && !broken_;
}

PipeWireConnection::~PipeWireConnection() {
    // The thread stops first, so that no callback runs while the rest is taken down in the reverse
    // order of its making. The caller must not hold the loop lock here.
    if (loop_) pw_thread_loop_stop(loop_);
    if (core_) {
        spa_hook_remove(&listener_->hook);
        pw_core_disconnect(core_);
    }
    if (context_) pw_context_destroy(context_);
    if (loop_) pw_thread_loop_destroy(loop_);
}

}  // namespace platform::capture
