/*
 * Runs a camera stream on the connection's loop thread and hands its newest picture to the thread
 * that calls Grab. Open connects the stream and sleeps until OnFormatEvent has settled layout and
 * size; after that OnProcessEvent converts each buffer into `converting_` and swaps it with
 * `ready_`, which Grab swaps out. The loop lock covers negotiation and the connection, `mutex_`
 * covers what the two threads exchange. Where both are held, the loop lock is taken first. A
 * recorded failure is final: later Grabs keep returning it.
 */
#include "platform/capture/PipeWireSource.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <array>

#include "platform/capture/PipeWireStreamFormat.h"

namespace platform::capture {

// The registered hook is linked into the stream's listener list, so it must stay at one address
// until it is removed; the heap allocation in Open ensures that.
struct PipeWireSource::Hooks {
    spa_hook stream{};
    spa_hook core{};
};

namespace {

// PipeWire keeps a pointer to this table, so it has to outlive every stream. `data` is the source
// that Open passes to pw_stream_add_listener.
const pw_stream_events kStreamEvents = [] {
    pw_stream_events e{};
    e.version = PW_VERSION_STREAM_EVENTS;
    e.state_changed = [](void* data, pw_stream_state, pw_stream_state state, const char* error) {
        static_cast<PipeWireSource*>(data)->OnStateEvent(int(state), error);
    };
    e.param_changed = [](void* data, uint32_t id, const spa_pod* param) {
        if (id == SPA_PARAM_Format) static_cast<PipeWireSource*>(data)->OnFormatEvent(param);
    };
    e.process = [](void* data) { static_cast<PipeWireSource*>(data)->OnProcessEvent(); };
    return e;
}();

// The row length of a picture without padding, for a buffer that gives none.
int PackedStride(PixelLayout layout, int width) {
    // NV12 and I420 start with one luma byte per pixel, hence the width. MJPG has no rows, but
    // SplitPlanes refuses a stride of 0, so the width serves there too.
    switch (layout) {
    case PixelLayout::RGB: return 3 * width;
    case PixelLayout::BGRx: return 4 * width;
    case PixelLayout::YUY2: return 4 * ((width + 1) / 2);
    default: return width;
    }
}

}  // namespace

OpenResult PipeWireSource::Open(const PipeWireCamera& camera, FrameSize wanted) {
    const std::string description = camera.description + " (PipeWire)";
    // A camera that lists no formats at all is still tried; the negotiation then decides.
    if (camera.formats.empty()) {
        if (!camera.otherFormats.empty()) {
            return Failure{description + " offers no format the program can show (it offers " +
                           camera.otherFormats.front() + ")"};
        }
    }
    FrameSize size = wanted;
    const std::vector<FrameSizeRange> offered = ConvertibleSizes(camera);
    if (const auto nearest = NearestFrameSize(offered, wanted)) size = *nearest;

    auto connection = PipeWireConnection::Connect(kPipeWireStartTime);
    if (!connection) return Failure{description + ": " + connection.Error()};
    std::unique_ptr<PipeWireSource> source(new PipeWireSource(description));
    source->connection_ = std::move(*connection);
    source->hooks_ = std::make_unique<Hooks>();
    PipeWireSource& s = *source;
    // Declared after `source`, so on an early return the lock is released before the source's
    // destructor stops the loop. Stopping the loop thread while holding its lock would deadlock.
    PipeWireLock lock(s.connection_->Loop());
    // The target is the serial when there is one, else the node's name. With DONT_RECONNECT the
    // stream is not moved to another camera when its own goes away. pw_stream_new takes ownership
    // of the properties.
    pw_properties* props =
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Camera",
                          PW_KEY_NODE_DONT_RECONNECT, "true", PW_KEY_TARGET_OBJECT,
                          camera.serial.empty() ? camera.name.c_str() : camera.serial.c_str(), nullptr);
    s.stream_ = pw_stream_new(s.connection_->Core(), "vevidadido", props);
    if (!s.stream_) return Failure{description + ": cannot make a PipeWire stream"};
    pw_stream_add_listener(s.stream_, &s.hooks_->stream, &kStreamEvents, &s);

    // The format pods are built inside this buffer, so it must live until pw_stream_connect has
    // returned.
    std::array<uint8_t, 1024> buffer{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), uint32_t(buffer.size()));
    std::array<const spa_pod*, 2> params = BuildStreamFormats(builder, size);
    // Without PW_STREAM_FLAG_RT_PROCESS the process event comes on the loop thread, not the
    // realtime data thread, so converting and locking there is acceptable.
    const int connected =
        pw_stream_connect(s.stream_, PW_DIRECTION_INPUT, PW_ID_ANY,
                          static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                          params.data(), uint32_t(params.size()));
    if (connected < 0) return Failure{description + ": the camera refused the stream"};

    timespec deadline{};
    // The deadline is absolute, so wake-ups that settle nothing do not extend the wait. 3000 ms
    // are 3000000000 ns, too many for 32 bits signed, hence the cast.
    pw_thread_loop_get_time(s.connection_->Loop(), &deadline, int64_t(kPipeWireStartTime.count()) * SPA_NSEC_PER_MSEC);
    for (;;) {
        {
            std::lock_guard guard(s.mutex_);
            if (!s.failure_.empty()) return Failure{s.failure_};
        }
        if (s.negotiated_) break;
        if (s.connection_->BrokenLocked()) return Failure{description + ": the PipeWire daemon went away"};
        // The wait gives up the loop lock while it sleeps, which lets the callbacks run. They
        // signal the loop, and each turn checks the outcome again.
        if (pw_thread_loop_timed_wait_full(s.connection_->Loop(), &deadline) == -ETIMEDOUT) {
            return Failure{description + " did not start: no format agreed with the camera"};
        }
    }
    {
        // Starts the stall clock. Left at its default, `lastPicture_` could make a Grab before the
        // first picture report a stall at once.
        std::lock_guard guard(s.mutex_);
        s.lastPicture_ = std::chrono::steady_clock::now();
    }
    return OpenResult(std::move(source));
}

PipeWireSource::PipeWireSource(std::string description) : description_(std::move(description)) {}

PipeWireSource::~PipeWireSource() {
    if (!connection_) return;
    // The order matters: once the loop is stopped no callback can run, so the rest needs no lock.
    // The hook goes before the stream, so destroying the stream reports no state change to this
    // object, and the stream goes before the connection whose core it uses.
    pw_thread_loop_stop(connection_->Loop());
    if (stream_) {
        spa_hook_remove(&hooks_->stream);
        pw_stream_destroy(stream_);
    }
    connection_.reset();
}

void PipeWireSource::Fail(std::string reason) {
    std::lock_guard guard(mutex_);
    // Keeps the first reason, so an error is not replaced by the "was removed" that may follow it.
    // The mutex is not recursive: callers must not hold it.
    if (failure_.empty()) failure_ = std::move(reason);
}

void PipeWireSource::OnStateEvent(int state, const char* error) {
    switch (pw_stream_state(state)) {
    case PW_STREAM_STATE_ERROR: Fail(description_ + " stopped: " + (error ? error : "the stream failed")); break;
    case PW_STREAM_STATE_UNCONNECTED: Fail(description_ + " was removed"); break;
    case PW_STREAM_STATE_STREAMING: streaming_ = true; break;
    case PW_STREAM_STATE_PAUSED:
        // We never pause the stream: once it streamed, a pause is the
        // camera's node going away from under it.
        if (streaming_) Fail(description_ + " was removed");
        break;
    default: break;
    }
    // Wakes Open, which may be waiting for this change; with nobody waiting it does nothing.
    pw_thread_loop_signal(connection_->Loop(), false);
}

void PipeWireSource::OnFormatEvent(const spa_pod* format) {
    // A null format means the format was cleared; the last layout and size stay.
    if (!format) return;
    const auto negotiated = ReadNegotiatedFormat(format);
    if (!negotiated || !IsAcceptableFrameSize(negotiated->size.width, negotiated->size.height)) {
        Fail(description_ + " offers no format the program can show");
    } else {
        layout_ = negotiated->layout;
        size_ = negotiated->size;
        negotiated_ = true;
        // Buffers we can map, the picture in one block (as GStreamer and
        // libcamera send it); without this the daemon may offer memory ids.
        std::array<uint8_t, 256> buffer{};
        // Asks for 4 buffers and accepts 2 to 16. The data types are a bit mask, one bit for each
        // kind of memory.
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer.data(), uint32_t(buffer.size()));
        const spa_pod* params[] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 16), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))))};
        pw_stream_update_params(stream_, params, 1);
    }
    pw_thread_loop_signal(connection_->Loop(), false);
}

void PipeWireSource::OnProcessEvent() {
    // A dequeued buffer must go back through pw_stream_queue_buffer, so there is no return between
    // the two calls.
    pw_buffer* b = pw_stream_dequeue_buffer(stream_);
    if (!b) return;
    const spa_buffer* buf = b->buffer;
    std::array<PicturePlane, 3> planes{};
    bool usable = buf->n_datas > 0 && buf->datas[0].data && buf->datas[0].chunk;
    const int count = PlaneCount(layout_);
    // I420 in three blocks is taken plane by plane; I420 in one block, like any layout with a
    // single plane, goes through the branch below.
    if (usable && int(buf->n_datas) >= count && count > 1) {
        // One data block per plane.
        for (int i = 0; i < count && usable; ++i) {
            const spa_data& d = buf->datas[i];
            usable = d.data && d.chunk && d.chunk->offset <= d.maxsize;
            if (!usable) break;
            // The offset was checked against maxsize first, otherwise this unsigned subtraction
            // could wrap. The size is then cut to the memory really there.
            const uint32_t size = std::min(d.chunk->size, d.maxsize - d.chunk->offset);
            planes[size_t(i)] = {{static_cast<const uint8_t*>(d.data) + d.chunk->offset, size}, d.chunk->stride};
        }
    } else if (usable) {
        const spa_data& d = buf->datas[0];
        usable = d.chunk->offset <= d.maxsize;
        if (usable) {
            const uint32_t size = std::min(d.chunk->size, d.maxsize - d.chunk->offset);
            const std::span<const uint8_t> block(static_cast<const uint8_t*>(d.data) + d.chunk->offset, size);
            const int stride = d.chunk->stride > 0 ? d.chunk->stride : PackedStride(layout_, size_.width);
            const auto split = SplitPlanes(layout_, size_.width, size_.height, block, stride);
            usable = split.has_value();
            if (usable) planes = *split;
        }
    }
    Result<void> converted = usable ? ConvertPicture(layout_, size_.width, size_.height, planes, converting_)
                                    : Result<void>(Failure{std::string("the camera sent an empty picture")});
    // Given back before the result is examined, so a picture that failed to convert returns its
    // buffer too.
    pw_stream_queue_buffer(stream_, b);
    if (!converted) {
        Fail(description_ + ": " + converted.Error());
        return;
    }
    std::lock_guard guard(mutex_);
    // Conversion is done by now, so the lock is held only for a swap. A picture nobody took is
    // replaced, and its frame becomes the next one to convert into.
    std::swap(ready_, converting_);
    fresh_ = true;
    lastPicture_ = std::chrono::steady_clock::now();
}

GrabResult PipeWireSource::Grab(CaptureFrame& frame) {
    {
        // The inner scope drops the loop lock before `mutex_` is taken below, so Grab does not
        // hold both unless Fail takes `mutex_` inside it.
        PipeWireLock lock(connection_->Loop());
        if (connection_->BrokenLocked()) Fail(description_ + " is gone: the PipeWire daemon went away");
    }
    std::lock_guard guard(mutex_);
    if (!failure_.empty()) return Failure{failure_};
    if (!fresh_) {
        if (std::chrono::steady_clock::now() - lastPicture_ > kPipeWireStallTime) {
            // Set directly rather than through Fail, which would lock `mutex_` a second time.
            failure_ = description_ + " stopped sending pictures";
            return Failure{failure_};
        }
        return GrabOutcome::NotReady;
    }
    // The caller's old frame becomes `ready_` and is later converted into again. Its content is
    // stale, which is why `fresh_` is cleared.
    std::swap(frame, ready_);
    fresh_ = false;
    return GrabOutcome::Frame;
}

}  // namespace platform::capture
