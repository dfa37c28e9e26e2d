#include "platform/capture/V4l2Source.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::capture {

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText() { return std::strerror(errno); }

// A V4L2 size range as ours, with values past the frame limits cut off;
// nothing when even its smallest size is out of range.
std::optional<FrameSizeRange> ClippedRange(uint32_t minW, uint32_t maxW, uint32_t stepW, uint32_t minH, uint32_t maxH,
                                           uint32_t stepH) {
    const uint32_t side = kMaxFrameSide;
    if (minW == 0 || minH == 0 || minW > side || minH > side) {
        return std::nullopt;
    }
    auto clip = [side](uint32_t v) { return static_cast<int>(std::clamp<uint32_t>(v, 1, side)); };
    return FrameSizeRange{clip(minW), clip(maxW), clip(stepW), clip(minH), clip(maxH), clip(stepH)};
}

}  // namespace

std::vector<FrameSizeRange> EnumerateFrameSizes(const V4l2Ioctl& ioctl, uint32_t pixelFormat) {
    std::vector<FrameSizeRange> sizes;
    // A device lists discrete sizes one per index, or a single range at index 0.
    for (uint32_t index = 0; index < 256; ++index) {
        v4l2_frmsizeenum entry{};
        entry.index = index;
        entry.pixel_format = pixelFormat;
        if (ioctl(VIDIOC_ENUM_FRAMESIZES, &entry) != 0) {
            break;
        }
        std::optional<FrameSizeRange> range;
        if (entry.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            const auto& d = entry.discrete;
            range = ClippedRange(d.width, d.width, 1, d.height, d.height, 1);
        } else {
            const auto& s = entry.stepwise;
            const bool continuous = entry.type == V4L2_FRMSIZE_TYPE_CONTINUOUS;
            range = ClippedRange(s.min_width, s.max_width, continuous ? 1 : s.step_width, s.min_height, s.max_height,
                                 continuous ? 1 : s.step_height);
        }
        if (range) {
            sizes.push_back(*range);
        }
        if (entry.type != V4L2_FRMSIZE_TYPE_DISCRETE) {
            break;
        }
    }
    return sizes;
}

bool CopyRgb24(std::span<const uint8_t> data, int width, int height, size_t bytesPerLine, CaptureFrame& frame) {
    if (width <= 0 || height <= 0 || bytesPerLine < static_cast<size_t>(width) * 3) {
        return false;
    }
    const size_t needed = bytesPerLine * static_cast<size_t>(height - 1) + static_cast<size_t>(width) * 3;
    if (data.size() < needed) {
        return false;
    }
    frame.Resize(width, height);
    uint32_t* out = frame.pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = data.data() + bytesPerLine * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x, in += 3) {
            *out++ = PackRgb(in[0], in[1], in[2]);
        }
    }
    return true;
}

OpenResult V4l2Source::Open(const std::string& device, const V4l2Options& options) {
    V4l2Device& calls = options.device ? *options.device : Libv4l2Device();
    const int fd = calls.Open(device, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // libv4l2 itself refuses files that do not answer VIDIOC_QUERYCAP.
        return OpenResult::Fail(errno == ENOTTY ? device + " is not a V4L2 device"
                                                : "cannot open " + device + ": " + ErrnoText());
    }
    std::unique_ptr<V4l2Source> source(new V4l2Source(calls, fd, options));
    for (auto step : {&V4l2Source::QueryCapabilities, &V4l2Source::NegotiateFormat, &V4l2Source::StartStreaming}) {
        const std::string error = (source.get()->*step)();
        if (!error.empty()) {
            return OpenResult::Fail(device + ": " + error);
        }
    }
    return {std::move(source), {}};
}

V4l2Source::~V4l2Source() {
    if (streaming_) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(VIDIOC_STREAMOFF, &type);
    }
    for (const Mapping& m : mappings_) {
        device_.Unmap(m.start, m.length);
    }
    device_.Close(fd_);
}

int V4l2Source::Ioctl(unsigned long request, void* arg) const {
    int result;
    do {
        result = device_.Ioctl(fd_, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

std::chrono::steady_clock::time_point V4l2Source::Now() const { return options_.now ? options_.now() : Clock::now(); }

std::string V4l2Source::QueryCapabilities() {
    v4l2_capability cap{};
    if (Ioctl(VIDIOC_QUERYCAP, &cap) != 0) {
        return "not a V4L2 device (" + ErrnoText() + ")";
    }
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) {
        return "not a video capture device";
    }
    canStream_ = (caps & V4L2_CAP_STREAMING) != 0;
    canRead_ = (caps & V4L2_CAP_READWRITE) != 0;
    if (!canStream_ && !canRead_) {
        return "the device offers neither streaming nor read()";
    }
    return {};
}

std::string V4l2Source::NegotiateFormat() {
    const auto sizes =
        EnumerateFrameSizes([this](unsigned long r, void* a) { return Ioctl(r, a); }, V4L2_PIX_FMT_RGB24);
    const FrameSize size = NearestFrameSize(sizes, options_.wanted).value_or(options_.wanted);
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<uint32_t>(size.width);
    format.fmt.pix.height = static_cast<uint32_t>(size.height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Ioctl(VIDIOC_S_FMT, &format) != 0) {
        return "cannot set the RGB24 format (" + ErrnoText() + ")";
    }
    const auto& pix = format.fmt.pix;
    if (pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        return "the device cannot deliver RGB24";
    }
    if (!IsAcceptableFrameSize(pix.width, pix.height)) {
        return "the device chose an unusable frame size";
    }
    width_ = static_cast<int>(pix.width);
    height_ = static_cast<int>(pix.height);
    bytesPerLine_ = std::max<size_t>(pix.bytesperline, static_cast<size_t>(width_) * 3);
    imageBytes_ = std::max<size_t>(pix.sizeimage, bytesPerLine_ * static_cast<size_t>(height_));
    return {};
}

std::string V4l2Source::StartStreaming() {
    lastFrame_ = Now();
    v4l2_requestbuffers request{};
    request.count = options_.bufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (!canStream_ || Ioctl(VIDIOC_REQBUFS, &request) != 0 || request.count == 0) {
        if (!canRead_) {
            return "cannot get streaming buffers (" + ErrnoText() + ")";
        }
        readBuffer_.resize(imageBytes_);
        return {};
    }
    for (uint32_t i = 0; i < request.count; ++i) {
        if (std::string error = MapBuffer(i); !error.empty()) {
            return error;
        }
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(VIDIOC_STREAMON, &type) != 0) {
        return "cannot start streaming (" + ErrnoText() + ")";
    }
    streaming_ = true;
    return {};
}

// Maps streaming buffer `index` into our memory and queues it.
std::string V4l2Source::MapBuffer(uint32_t index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    if (Ioctl(VIDIOC_QUERYBUF, &buffer) != 0) {
        return "cannot query streaming buffer (" + ErrnoText() + ")";
    }
    void* start = device_.Map(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
    if (start == MAP_FAILED) {
        return "cannot map streaming buffer (" + ErrnoText() + ")";
    }
    mappings_.push_back({start, buffer.length});
    if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
        return "cannot queue streaming buffer (" + ErrnoText() + ")";
    }
    return {};
}

// 1 when a frame can be taken, 0 when none came in time, -1 on failure.
int V4l2Source::WaitForFrame() {
    short revents = 0;
    const int result = device_.Poll(fd_, POLLIN, revents, static_cast<int>(options_.frameWait.count()));
    if (result < 0) {
        return errno == EINTR ? 0 : -1;
    }
    if (result > 0 && (revents & (POLLERR | POLLHUP | POLLNVAL))) {
        return -1;
    }
    return result > 0 ? 1 : 0;
}

GrabStatus V4l2Source::NothingYet() {
    if (Now() - lastFrame_ > options_.stallLimit) {
        return Fail("no frame for " + std::to_string(options_.stallLimit.count()) + " ms");
    }
    return GrabStatus::NotReady;
}

GrabStatus V4l2Source::Grab(CaptureFrame& frame) { return streaming_ ? GrabStreamed(frame) : GrabRead(frame); }

// Takes the newest filled buffer into `buffer`: 1 when there was one, 0 when
// none is ready, -1 on failure. Frames that queued up since the last grab are
// older than the newest; they go straight back so the preview shows the
// latest picture.
int V4l2Source::DequeueNewest(v4l2_buffer& buffer) {
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(VIDIOC_DQBUF, &buffer) != 0) {
        return errno == EAGAIN ? 0 : -1;
    }
    for (size_t i = 0; i < mappings_.size(); ++i) {
        v4l2_buffer newer{};
        newer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        newer.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(VIDIOC_DQBUF, &newer) != 0) {
            break;
        }
        if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
            return -1;
        }
        buffer = newer;
    }
    return 1;
}

GrabStatus V4l2Source::GrabStreamed(CaptureFrame& frame) {
    const int ready = WaitForFrame();
    if (ready <= 0) {
        return ready < 0 ? Fail("the device stopped answering") : NothingYet();
    }
    v4l2_buffer buffer{};
    if (const int taken = DequeueNewest(buffer); taken <= 0) {
        return taken < 0 ? Fail("cannot take a frame (" + ErrnoText() + ")") : NothingYet();
    }
    bool copied = false;
    if (buffer.index < mappings_.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR)) {
        const Mapping& m = mappings_[buffer.index];
        const size_t used = buffer.bytesused ? std::min<size_t>(buffer.bytesused, m.length) : m.length;
        copied = CopyRgb24({static_cast<const uint8_t*>(m.start), used}, width_, height_, bytesPerLine_, frame);
    }
    if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
        return Fail("cannot return a buffer to the device (" + ErrnoText() + ")");
    }
    if (!copied) {
        return NothingYet();
    }
    lastFrame_ = Now();
    return GrabStatus::Frame;
}

GrabStatus V4l2Source::GrabRead(CaptureFrame& frame) {
    auto readOnce = [this] {
        ssize_t n;
        do {
            n = device_.Read(fd_, readBuffer_.data(), readBuffer_.size());
        } while (n < 0 && errno == EINTR);
        return n;
    };
    // The first read starts the device, so only wait after one found nothing.
    ssize_t n = readOnce();
    if (n < 0 && errno == EAGAIN) {
        const int ready = WaitForFrame();
        if (ready <= 0) {
            return ready < 0 ? Fail("the device stopped answering") : NothingYet();
        }
        n = readOnce();
    }
    if (n < 0) {
        return errno == EAGAIN ? NothingYet() : Fail("cannot read a frame (" + ErrnoText() + ")");
    }
    if (!CopyRgb24({readBuffer_.data(), static_cast<size_t>(n)}, width_, height_, bytesPerLine_, frame)) {
        return NothingYet();
    }
    lastFrame_ = Now();
    return GrabStatus::Frame;
}

}  // namespace platform::capture
