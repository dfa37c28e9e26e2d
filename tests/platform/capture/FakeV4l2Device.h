#pragma once
// A scripted camera behind the V4l2Device calls, answering as libv4l2 does
// for a real one: the camera's own formats are listed with RGB24 after them,
// and setting RGB24 on a YUYV or MJPEG camera sets the camera's format and
// converts every frame with the real libv4lconvert, run over the fake's
// own format ioctls. Buffers go round as in the kernel: the device fills
// the queued ones in order, a frame that finds none queued is dropped, and
// a wait with nothing queued nor filled reports POLLERR.
//
// Frames arrive when a test sends them, or one at a time during waits that
// find nothing ready. Nothing to deliver, or a stalled camera: the wait
// times out and the fake's clock, not the real one, moves on by the
// timeout. Any call can be made to fail with an errno; an unplugged camera
// fails all of them as a real one does. The fake counts open descriptors
// and live mappings and notes every call a real device would refuse or
// block on forever, so a test can check that a source released everything
// and used the device correctly.

#include <linux/videodev2.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "platform/capture/V4l2Device.h"

struct v4lconvert_data;

namespace capture_test {

using platform::capture::FrameSize;

// One of the camera's own pixel formats and its frame sizes: a discrete
// list, or every size of a stepwise range.
struct FakeFormat {
    uint32_t pixelFormat = V4L2_PIX_FMT_YUYV;
    std::vector<FrameSize> sizes;
    std::optional<v4l2_frmsize_stepwise> range;
};

struct FakeCameraScript {
    std::string path = "/dev/video0";
    std::string driver = "uvcvideo";
    std::string card = "Fake Camera";
    // Where the camera sits on its bus (VIDIOC_QUERYCAP's bus_info).
    std::string busInfo = "usb-fake-1";
    // As the program sees them through libv4l2.
    uint32_t capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_READWRITE;
    std::vector<FakeFormat> formats;
    // What VIDIOC_REQBUFS grants; unset: what was asked for, at most 32.
    std::optional<uint32_t> grantedBuffers;
    // Changes the format or size the camera answers to VIDIOC_S_FMT after it
    // picked the nearest it has; line and image sizes follow.
    std::function<void(v4l2_pix_format&)> answerFormat;
};

// A frame as the camera sends it, in the format it was set to.
struct FakeFrame {
    FakeFrame(std::vector<uint8_t> bytes = {}) : data(std::move(bytes)) {}

    std::vector<uint8_t> data;
    // Reported by VIDIOC_DQBUF instead of the bytes delivered.
    std::optional<uint32_t> bytesused;
    // Flagged V4L2_BUF_FLAG_ERROR.
    bool error = false;
    // Reported by VIDIOC_DQBUF instead of the index of the buffer it filled.
    std::optional<uint32_t> index;
};

class FakeV4l2Device final : public platform::capture::V4l2Device {
public:
    using Clock = std::chrono::steady_clock;
    // Calls that are no ioctl, for FailNext and Calls; ioctls go by request.
    static constexpr unsigned long kOpen = 1, kMap = 2, kPoll = 3, kRead = 4;

    explicit FakeV4l2Device(FakeCameraScript script);
    ~FakeV4l2Device() override;
    FakeV4l2Device(const FakeV4l2Device&) = delete;
    FakeV4l2Device& operator=(const FakeV4l2Device&) = delete;

    int Open(const std::string& path, int flags) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void* Map(size_t length, int prot, int flags, int fd, int64_t offset) override;
    int Unmap(void* start, size_t length) override;
    int Poll(int fd, short events, short& revents, int timeoutMs) override;
    ssize_t Read(int fd, void* buffer, size_t size) override;

    // Makes `call` fail with `err` `times` times, after letting `after` such
    // calls through.
    void FailNext(unsigned long call, int err, int times = 1, int after = 0);
    // Arrives during the next wait that finds no frame ready.
    void Queue(FakeFrame frame);
    // Arrives now.
    void Send(FakeFrame frame);
    // No frame arrives from now on, not even the queued ones.
    void Stall();
    // Arrives during every wait that finds no frame ready and none queued,
    // from now on: a camera looking at a still scene.
    void Repeat(FakeFrame frame);
    // Gone: open finds no node, everything else fails with ENODEV, and
    // waits report POLLERR | POLLHUP.
    void Unplug();
    // Back after Unplug: the node, or the one at `path`, opens again.
    // Descriptors opened before the unplug stay dead, as a real device's
    // do, until they are closed.
    void Replug(std::optional<std::string> path = std::nullopt);
    // Time passing outside the device's waits.
    void Advance(std::chrono::milliseconds time) { now_ += time; }

    Clock::time_point Now() const { return now_; }
    int OpenDescriptors() const { return static_cast<int>(descriptors_.size()); }
    int LiveMappings() const { return static_cast<int>(mappings_.size()); }
    // Buffers queued for the device to fill.
    int QueuedBuffers() const { return static_cast<int>(queued_.size()); }
    int Buffers() const { return static_cast<int>(buffers_.size()); }
    int Dropped() const { return dropped_; }
    // How often `call` was made, failed ones included.
    int Calls(unsigned long call) const;
    // Failures asked for by FailNext that no call has met yet.
    int FailuresDue() const;
    const std::vector<int>& PollTimeouts() const { return pollTimeouts_; }
    // Calls a real device would refuse or never return from.
    const std::vector<std::string>& Misuse() const { return misuse_; }
    // The format set on the camera, and the one the program sees.
    const v4l2_pix_format& CameraFormat() const { return native_.fmt.pix; }
    const v4l2_pix_format& ProgramFormat() const { return program_.fmt.pix; }

private:
    enum class State { Dequeued, Queued, Done };
    struct Buffer {
        std::shared_ptr<std::vector<uint8_t>> memory;
        uint32_t offset = 0;
        State state = State::Dequeued;
        FakeFrame frame;
    };
    struct Mapping {
        void* start;
        size_t length;
        std::shared_ptr<std::vector<uint8_t>> memory;
    };
    struct Failure {
        unsigned long call;
        int err;
        int times;
        int after;
    };

    bool Injected(unsigned long call);
    bool Gone(int fd) const;
    bool CheckDescriptor(int fd, const char* call);
    void Arrive(FakeFrame frame);
    bool FrameReady() const;
    // Converts `frame` into `out` as libv4l2 does: bytes written, or -1.
    int Deliver(const FakeFrame& frame, uint8_t* out, size_t size);
    int SetFormat(v4l2_format& format);
    int RequestBuffers(v4l2_requestbuffers& request);
    int QueryBuffer(v4l2_buffer& buffer);
    int QueueBuffer(v4l2_buffer& buffer);
    int DequeueBuffer(int fd, v4l2_buffer& buffer);
    void StopStreaming();
    // The camera's own ioctls, which libv4lconvert sees.
    int CameraIoctl(unsigned long request, void* arg);
    const FakeFormat* FindFormat(uint32_t pixelFormat) const;
    void Snap(v4l2_pix_format& pix) const;
    static int CameraIoctlOp(void* self, int fd, unsigned long request, void* arg);

    FakeCameraScript script_;
    v4lconvert_data* convert_ = nullptr;
    Clock::time_point now_;
    std::map<int, int> descriptors_;  // open flags by descriptor
    int nextDescriptor_ = 100;
    std::vector<Failure> failures_;
    std::map<unsigned long, int> calls_;
    v4l2_format native_{};
    v4l2_format program_{};
    std::vector<Buffer> buffers_;
    std::deque<uint32_t> queued_;
    std::deque<uint32_t> done_;
    bool streaming_ = false;
    std::deque<FakeFrame> pending_;
    std::deque<FakeFrame> readable_;
    bool stalled_ = false;
    bool unplugged_ = false;
    std::set<int> gone_;  // opened before an unplug
    std::optional<FakeFrame> repeated_;
    uint32_t sequence_ = 0;
    int dropped_ = 0;
    std::vector<Mapping> mappings_;
    std::vector<int> pollTimeouts_;
    std::vector<std::string> misuse_;
};

// The name of a call given to FailNext, for test traces.
std::string CallName(unsigned long call);

// Pictures in the camera's formats from a colour per pixel. YUYV takes the
// colour of each pair's first pixel and only the eight corners of the RGB
// cube: their full-range BT.601 codes saturate every channel, so they
// decode to the same colour whichever luma range a converter assumes.
std::vector<uint8_t> Rgb24Picture(int width, int height, const std::function<uint32_t(int x, int y)>& colourAt);
std::vector<uint8_t> YuyvPicture(int width, int height, const std::function<uint32_t(int x, int y)>& colourAt);

// Red, green, blue and white quarters, from the top left.
uint32_t Quarters(int x, int y, int width, int height);

}  // namespace capture_test
