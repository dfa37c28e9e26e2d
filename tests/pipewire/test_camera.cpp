// A camera node for the tests, on a real PipeWire daemon: a Video/Source
// with media role Camera that drives itself at RATE frames a second (10) and sends
// a known picture in the format it is told, four uniform blocks (white,
// white / black, white: one dark block, so any flip or turn shows). MJPG
// sends that picture coded once with libjpeg, as a Motion JPEG webcam does.
//
//   test_camera NAME FORMAT [WIDTH HEIGHT [RATE]]   FORMAT: NV12 I420 YUY2 RGB BGRx MJPG
//
// Runs until SIGTERM or SIGINT.

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/JpegPicture.h"

namespace {

// Offers one fixed picture as a PipeWire video source until a signal ends the loop. main reads the
// arguments into a single Camera on its stack and hands its address to the stream and timer
// callbacks, so it outlives the loop that calls them. Reaching the streaming state arms the timer,
// a tick triggers a process cycle, and OnProcess fills a dequeued buffer and queues it. Buffer
// sizes asked for when the format is settled and sizes written per frame come from the same two
// functions, so format, size and JPEG data must be final before the stream connects.
struct Camera {
    pw_main_loop* loop = nullptr;
    pw_stream* stream = nullptr;
    spa_source* timer = nullptr;
    // Stays 0 for MJPG, which sends Stride to its default case; `mjpg` is what tells the coded
    // picture apart.
    uint32_t format = 0;
    int width = 176;
    int height = 144;
    int rate = 10;
    bool mjpg = false;
    std::vector<uint8_t> jpeg;  // the picture, for MJPG
};

// Dark is the lower left block: at 176 x 144 that is x 0 to 87 and y 72 to 143.
bool Light(const Camera& c, int x, int y) { return !(x < c.width / 2 && y >= c.height / 2); }

// Bytes in one row without padding, of the luma plane for NV12 and I420. At width 176, YUY2 gives
// 352 and BGRx 704.
uint32_t Stride(const Camera& c) {
    switch (c.format) {
    case SPA_VIDEO_FORMAT_YUY2: return uint32_t(c.width) * 2;
    case SPA_VIDEO_FORMAT_RGB: return uint32_t(c.width) * 3;
    case SPA_VIDEO_FORMAT_BGRx: return uint32_t(c.width) * 4;
    default: return uint32_t(c.width);
    }
}

// Must equal what Fill writes, since it is both the buffer size asked for and the room OnProcess
// checks. NV12 at 176 x 144 is 25344 bytes of luma and 12672 of chroma, 38016 together.
uint32_t FrameBytes(const Camera& c) {
    if (c.mjpg) return uint32_t(c.jpeg.size());
    const uint32_t plane = Stride(c) * uint32_t(c.height);
    if (c.format == SPA_VIDEO_FORMAT_NV12 || c.format == SPA_VIDEO_FORMAT_I420) return plane + plane / 2;
    return plane;
}

// The picture as JPEG, quality 90, chroma at half size both ways.
std::vector<uint8_t> Jpeg(const Camera& c) {
    // All three channels get the same value, so the picture is pure white and black with no colour
    // of its own.
    return testsupport::EncodeJpeg(c.width, c.height,
                                   [&](int x, int y, uint8_t* rgb) { std::memset(rgb, Light(c, x, y) ? 255 : 0, 3); });
}

// Writes FrameBytes(c) bytes with no check of its own; the caller must have made sure they fit.
void Fill(const Camera& c, uint8_t* out) {
    if (c.mjpg) {
        std::memcpy(out, c.jpeg.data(), c.jpeg.size());
        return;
    }
    const int w = c.width, h = c.height;
    switch (c.format) {
    case SPA_VIDEO_FORMAT_NV12:
    case SPA_VIDEO_FORMAT_I420:
        // 235 and 16 are white and black in limited-range video luma.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[y * w + x] = Light(c, x, y) ? 235 : 16;
        // Interleaved NV12 chroma and the two I420 planes both take w * h / 2 bytes, and 128 means
        // no colour in either, so one fill serves both layouts.
        std::memset(out + w * h, 128, size_t(w * h / 2));
        break;
    case SPA_VIDEO_FORMAT_YUY2:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Each pixel has its luma byte first; the second byte is U or V in turn, neutral
                // at 128 both ways.
                out[y * w * 2 + x * 2] = Light(c, x, y) ? 235 : 16;
                out[y * w * 2 + x * 2 + 1] = 128;
            }
        break;
    case SPA_VIDEO_FORMAT_RGB:
    case SPA_VIDEO_FORMAT_BGRx: {
        // The unused fourth byte of BGRx is filled along with the colours.
        const int size = c.format == SPA_VIDEO_FORMAT_RGB ? 3 : 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) std::memset(out + (y * w + x) * size, Light(c, x, y) ? 255 : 0, size_t(size));
        break;
    }
    default: break;
    }
}

void OnProcess(void* data) {
    auto* c = static_cast<Camera*>(data);
    pw_buffer* b = pw_stream_dequeue_buffer(c->stream);
    // No free buffer means that this frame is dropped; the next tick tries again.
    if (!b) return;
    spa_data& d = b->buffer->datas[0];
    if (d.data && d.maxsize >= FrameBytes(*c)) {
        Fill(*c, static_cast<uint8_t*>(d.data));
        d.chunk->offset = 0;
        d.chunk->size = FrameBytes(*c);
        d.chunk->stride = int32_t(Stride(*c));
    }
    // Queued even when nothing was filled in, because a dequeued buffer that is not given back is
    // lost to the stream.
    pw_stream_queue_buffer(c->stream, b);
}

void OnParamChanged(void* data, uint32_t id, const spa_pod* param) {
    auto* c = static_cast<Camera*>(data);
    // A null param means the format was cleared, so there is nothing to size buffers for.
    if (id != SPA_PARAM_Format || !param) return;
    uint8_t buffer[256];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    // Four buffers by default, two to eight accepted. One block is enough because Fill puts all
    // planes one after another into datas[0]. Only memory the CPU can write is offered.
    const spa_pod* params[] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
        SPA_POD_Int(int(FrameBytes(*c))), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(int(Stride(*c))),
        SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))))};
    pw_stream_update_params(c->stream, params, 1);
}

void OnStateChanged(void* data, pw_stream_state, pw_stream_state state, const char*) {
    auto* c = static_cast<Camera*>(data);
    timespec interval{0, 1'000'000'000 / c->rate};
    // A first expiry of 1 ns sends the first frame at once; zero disarms the timer in any state
    // other than streaming.
    timespec value{0, state == PW_STREAM_STATE_STREAMING ? 1 : 0};
    pw_loop_update_timer(pw_main_loop_get_loop(c->loop), c->timer, &value, &interval, false);
}

// The stream drives the graph, so no cycle starts without this call; the cycle then leads to
// OnProcess.
void OnTimer(void* data, uint64_t) { pw_stream_trigger_process(static_cast<Camera*>(data)->stream); }

pw_main_loop* mainLoop = nullptr;
// Runs from the loop's own signal source and not inside a raw signal handler, so an ordinary call
// to quit is allowed.
void OnSignal(void*, int) { pw_main_loop_quit(mainLoop); }

}  // namespace

int main(int argc, char** argv) {
    // Four is refused because it would be a width without a height.
    if (argc != 3 && argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: test_camera NAME FORMAT [WIDTH HEIGHT [RATE]]\n");
        return 2;
    }
    Camera c;
    const std::string format = argv[2];
    if (format == "NV12") c.format = SPA_VIDEO_FORMAT_NV12;
    else if (format == "I420") c.format = SPA_VIDEO_FORMAT_I420;
    else if (format == "YUY2") c.format = SPA_VIDEO_FORMAT_YUY2;
    else if (format == "RGB") c.format = SPA_VIDEO_FORMAT_RGB;
    else if (format == "BGRx") c.format = SPA_VIDEO_FORMAT_BGRx;
    else if (format == "MJPG") c.mjpg = true;
    else {
        std::fprintf(stderr, "test_camera: unknown format %s\n", argv[2]);
        return 2;
    }
    if (argc >= 5) {
        c.width = std::atoi(argv[3]);
        c.height = std::atoi(argv[4]);
    }
    if (argc == 6) c.rate = std::max(1, std::atoi(argv[5]));
    // Coded after the size is read and before connecting, as FrameBytes takes its length from
    // here.
    if (c.mjpg) c.jpeg = Jpeg(c);
    pw_init(&argc, &argv);
    c.loop = mainLoop = pw_main_loop_new(nullptr);
    pw_loop_add_signal(pw_main_loop_get_loop(c.loop), SIGINT, OnSignal, nullptr);
    pw_loop_add_signal(pw_main_loop_get_loop(c.loop), SIGTERM, OnSignal, nullptr);
    // Created unarmed, and before the stream, since OnStateChanged uses it.
    c.timer = pw_loop_add_timer(pw_main_loop_get_loop(c.loop), OnTimer, &c);
    // The stream keeps a pointer to this table instead of a copy, so it must live as long as the
    // stream.
    static pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.process = OnProcess;
    events.param_changed = OnParamChanged;
    events.state_changed = OnStateChanged;
    c.stream =
        pw_stream_new_simple(pw_main_loop_get_loop(c.loop), argv[1],
                             pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_ROLE, "Camera",
                                               PW_KEY_NODE_NAME, argv[1], PW_KEY_NODE_DESCRIPTION, argv[1], nullptr),
                             &events, &c);
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    const spa_rectangle size = SPA_RECTANGLE(uint32_t(c.width), uint32_t(c.height));
    const spa_fraction rate = SPA_FRACTION(uint32_t(c.rate), 1);
    // A single format with fixed size and rate leaves the consumer nothing to choose, which is why
    // OnParamChanged does not parse what was agreed. MJPG is named by its subtype and carries no
    // raw format field.
    const spa_pod* params[] = {
        c.mjpg
            ? static_cast<const spa_pod*>(spa_pod_builder_add_object(
                  &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
                  SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_mjpg),
                  SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)))
            : static_cast<const spa_pod*>(spa_pod_builder_add_object(
                  &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
                  SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
                  SPA_FORMAT_VIDEO_format, SPA_POD_Id(c.format), SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size),
                  SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)))};
    // MAP_BUFFERS makes datas[0].data a usable pointer in OnProcess. Without an autoconnect flag
    // the node waits for a consumer to link to it.
    if (pw_stream_connect(c.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          static_cast<pw_stream_flags>(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params,
                          1) < 0) {
        std::fprintf(stderr, "test_camera: cannot connect\n");
        return 1;
    }
    pw_main_loop_run(c.loop);
    // The stream goes before the loop it was created on.
    pw_stream_destroy(c.stream);
    pw_main_loop_destroy(c.loop);
    pw_deinit();
    return 0;
}
