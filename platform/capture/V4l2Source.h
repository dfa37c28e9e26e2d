#pragma once
// A V4L2 webcam through libv4l2, which converts whatever the camera sends
// (YUYV, MJPEG, ...) to RGB24 for us. Opening picks the offered frame size
// nearest to the wanted one, sets RGB24 and starts memory-mapped streaming
// (or read() when the driver has no streaming or grants no buffers). A grab
// waits at most a short time for a frame and takes the newest one queued, so
// the preview never lags behind and a stalled camera never holds up the GUI
// thread for long.
//
// Failures name their cause where the user can act on it: no permission to
// open the node (the video group), another program using the camera, a
// camera that offers only formats libv4l2 cannot convert to RGB24, a camera
// that was unplugged. EINTR is retried, and EAGAIN while waiting or taking
// a frame means no frame yet. A buffer whose bytesused is 0 counts as full
// (drivers that do not count leave it so); one flagged as damaged, or too
// short for a picture, is returned to the device and the grab answers
// NotReady; a buffer index the device never handed out fails the grab, as
// that buffer cannot be given back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "platform/capture/FrameSizeChoice.h"
#include "platform/capture/V4l2Device.h"

struct v4l2_buffer;

namespace platform::capture {

struct V4l2Options {
    FrameSize wanted{176, 144};
    // The longest one grab waits for a frame.
    std::chrono::milliseconds frameWait{50};
    // A camera that delivers nothing for this long counts as failed. It is
    // generous because cameras take a while to deliver their first frame.
    std::chrono::milliseconds stallLimit{5000};
    unsigned bufferCount = 4;
    V4l2Device* device = nullptr;  // null: libv4l2
    // The clock of the stall limit; empty: steady_clock::now.
    std::function<std::chrono::steady_clock::time_point()> now;
};

class V4l2Source final : public CaptureSource {
public:
    // Opens `device` (such as "/dev/video0") and starts streaming.
    static OpenResult Open(const std::string& device, const V4l2Options& options = {});
    ~V4l2Source() override;

    FrameSize Size() const override { return {width_, height_}; }
    GrabResult Grab(CaptureFrame& frame) override;

private:
    struct Mapping {
        void* start = nullptr;
        size_t length = 0;
    };

    V4l2Source(V4l2Device& device, int fd, const V4l2Options& options) : device_(device), fd_(fd), options_(options) {}
    // Whether a wait or a take found a frame; its failure is the third outcome.
    enum class Found { Frame, Nothing };

    Result<void> QueryCapabilities();
    Result<void> NegotiateFormat();
    struct CameraFormats {
        std::vector<std::string> names;  // four-character codes such as "H264"
        bool sized = false;              // the camera lists frame sizes for one
    };
    CameraFormats ListCameraFormats();
    Result<void> StartStreaming();
    Result<void> MapBuffer(uint32_t index);
    Result<Found> DequeueNewest(v4l2_buffer& buffer);
    Result<Found> WaitForFrame();
    GrabResult GrabStreamed(CaptureFrame& frame);
    GrabResult GrabRead(CaptureFrame& frame);
    GrabResult NothingYet();
    int Ioctl(unsigned long request, void* arg) const;
    std::chrono::steady_clock::time_point Now() const;

    V4l2Device& device_;
    int fd_;
    V4l2Options options_;
    bool canStream_ = false;
    bool canRead_ = false;
    bool streaming_ = false;
    int width_ = 0;
    int height_ = 0;
    size_t bytesPerLine_ = 0;
    size_t imageBytes_ = 0;
    std::vector<Mapping> mappings_;
    std::vector<uint8_t> readBuffer_;
    std::chrono::steady_clock::time_point lastFrame_;
};

// An ioctl on some device: the request and its argument; 0 or -1 with errno.
using V4l2Ioctl = std::function<int(unsigned long request, void* arg)>;

// The frame sizes the device offers for `pixelFormat` (VIDIOC_ENUM_FRAMESIZES),
// clipped to the frame limits.
std::vector<FrameSizeRange> EnumerateFrameSizes(const V4l2Ioctl& ioctl, uint32_t pixelFormat);

// A pixel format's four-character code as text, such as "YUYV" or "H264".
std::string PixelFormatName(uint32_t pixelFormat);

// Copies an RGB24 image of rows `bytesPerLine` apart into `frame`; false
// (frame unchanged) when `data` is too short for it.
bool CopyRgb24(std::span<const uint8_t> data, int width, int height, size_t bytesPerLine, CaptureFrame& frame);

}  // namespace platform::capture
