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

// `what` failed with `err`: the causes a user can do something about in
// words, the others as the system's text.
std::string ErrnoReason(const std::string& what, int err) {
    switch (err) {
    case EBUSY: return what + ": another program is using the camera";
    case ENODEV: return what + ": the camera was unplugged";
    default: return what + " (" + std::strerror(err) + ")";
    }
}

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

std::string PixelFormatName(uint32_t pixelFormat) {
    std::string code;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((pixelFormat >> shift) & 0x7F);
        code += (c >= ' ' && c <= '~') ? c : '?';
    }
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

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
    const int fd = OpenRetried(calls, device, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        // libv4l2 itself refuses files that do not answer VIDIOC_QUERYCAP.
        case ENOTTY: return Failure{device + " is not a V4L2 device"};
        // Camera nodes belong to the video group.
        case EACCES:
        case EPERM: return Failure{"no permission to open " + device + "; add yourself to the video group"};
        case EBUSY: return Failure{ErrnoReason("cannot open " + device, EBUSY)};
        default: return Failure{"cannot open " + device + ": " + ErrnoText()};
        }
    }
    // From here on the source owns the descriptor: a failing step leaves the
    // unmapping and closing to its destructor.
    std::unique_ptr<V4l2Source> source(new V4l2Source(calls, fd, options));
    for (auto step : {&V4l2Source::QueryCapabilities, &V4l2Source::NegotiateFormat, &V4l2Source::StartStreaming}) {
        if (const Result<void> done = (source.get()->*step)(); !done) {
            return Failure{device + ": " + done.Error()};
        }
    }
    return OpenResult(std::move(source));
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

int V4l2Source::Ioctl(unsigned long request, void* arg) const { return IoctlRetried(device_, fd_, request, arg); }

std::chrono::steady_clock::time_point V4l2Source::Now() const { return options_.now ? options_.now() : Clock::now(); }

Result<void> V4l2Source::QueryCapabilities() {
    v4l2_capability cap{};
    if (Ioctl(VIDIOC_QUERYCAP, &cap) != 0) {
        return Failure{"not a V4L2 device (" + ErrnoText() + ")"};
    }
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) {
        return Failure{"not a video capture device"};
    }
    canStream_ = (caps & V4L2_CAP_STREAMING) != 0;
    canRead_ = (caps & V4L2_CAP_READWRITE) != 0;
    if (!canStream_ && !canRead_) {
        return Failure{"the device offers neither streaming nor read()"};
    }
    return {};
}

Result<void> V4l2Source::NegotiateFormat() {
    const auto sizes =
        EnumerateFrameSizes([this](unsigned long r, void* a) { return Ioctl(r, a); }, V4L2_PIX_FMT_RGB24);
    if (sizes.empty()) {
        // libv4l2 accepts RGB24 even from a camera whose formats it cannot
        // convert, and fails on every frame. Its RGB24 sizes are those of the
        // camera formats it converts from: none, while the camera lists sizes
        // for its own formats, means it converts none of them.
        if (const CameraFormats own = ListCameraFormats(); own.sized) {
            std::string names;
            for (const std::string& name : own.names) names += (names.empty() ? "" : ", ") + name;
            return Failure{"the camera offers only " + names + ", which cannot be converted to RGB24"};
        }
    }
    const FrameSize size = NearestFrameSize(sizes, options_.wanted).value_or(options_.wanted);
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<uint32_t>(size.width);
    format.fmt.pix.height = static_cast<uint32_t>(size.height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Ioctl(VIDIOC_S_FMT, &format) != 0) {
        return Failure{ErrnoReason("cannot set the RGB24 format", errno)};
    }
    const auto& pix = format.fmt.pix;
    if (pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        return Failure{"the device cannot deliver RGB24"};
    }
    if (!IsAcceptableFrameSize(pix.width, pix.height)) {
        return Failure{"the device chose an unusable frame size"};
    }
    width_ = static_cast<int>(pix.width);
    height_ = static_cast<int>(pix.height);
    bytesPerLine_ = std::max<size_t>(pix.bytesperline, static_cast<size_t>(width_) * 3);
    imageBytes_ = std::max<size_t>(pix.sizeimage, bytesPerLine_ * static_cast<size_t>(height_));
    return {};
}

// The camera's own formats: VIDIOC_ENUM_FMT through libv4l2 lists them
// first, then the ones it converts to, flagged as emulated.
V4l2Source::CameraFormats V4l2Source::ListCameraFormats() {
    CameraFormats own;
    for (uint32_t index = 0; index < 64; ++index) {
        v4l2_fmtdesc desc{};
        desc.index = index;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(VIDIOC_ENUM_FMT, &desc) != 0) {
            break;
        }
        if (desc.flags & V4L2_FMT_FLAG_EMULATED) {
            continue;
        }
        own.names.push_back(PixelFormatName(desc.pixelformat));
        v4l2_frmsizeenum size{};
        size.pixel_format = desc.pixelformat;
        own.sized = own.sized || Ioctl(VIDIOC_ENUM_FRAMESIZES, &size) == 0;
    }
    return own;
}

Result<void> V4l2Source::StartStreaming() {
    lastFrame_ = Now();
    if (canStream_) {
        v4l2_requestbuffers request{};
        request.count = options_.bufferCount;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        const int err = Ioctl(VIDIOC_REQBUFS, &request) != 0 ? errno : request.count == 0 ? ENOMEM : 0;
        if (err == 0) {
            for (uint32_t i = 0; i < request.count; ++i) {
                if (Result<void> mapped = MapBuffer(i); !mapped) {
                    return mapped;
                }
            }
            int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (Ioctl(VIDIOC_STREAMON, &type) != 0) {
                return Failure{ErrnoReason("cannot start streaming", errno)};
            }
            streaming_ = true;
            return {};
        }
        // Without buffers read() may still work, but not while another
        // program holds the camera.
        if (err == EBUSY || !canRead_) {
            return Failure{ErrnoReason("cannot get streaming buffers", err)};
        }
    }
    readBuffer_.resize(imageBytes_);
    return {};
}

// Maps streaming buffer `index` into our memory and queues it.
Result<void> V4l2Source::MapBuffer(uint32_t index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    if (Ioctl(VIDIOC_QUERYBUF, &buffer) != 0) {
        return Failure{ErrnoReason("cannot query streaming buffer", errno)};
    }
    void* start = device_.Map(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
    if (start == MAP_FAILED) {
        return Failure{ErrnoReason("cannot map streaming buffer", errno)};
    }
    mappings_.push_back({start, buffer.length});
    if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
        return Failure{ErrnoReason("cannot queue streaming buffer", errno)};
    }
    return {};
}

// Whether a frame can be taken or none came in time. An interrupted wait is
// one that found nothing.
Result<V4l2Source::Found> V4l2Source::WaitForFrame() {
    short revents = 0;
    const int result = device_.Poll(fd_, POLLIN, revents, static_cast<int>(options_.frameWait.count()));
    if (result < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return Found::Nothing;
        }
        return Failure{ErrnoReason("cannot wait for a frame", errno)};
    }
    if (result > 0 && (revents & (POLLERR | POLLHUP | POLLNVAL))) {
        return Failure{"the camera stopped answering; it may have been unplugged"};
    }
    return result > 0 ? Found::Frame : Found::Nothing;
}

GrabResult V4l2Source::NothingYet() {
    if (Now() - lastFrame_ > options_.stallLimit) {
        return Failure{"no frame for " + std::to_string(options_.stallLimit.count()) + " ms"};
    }
    return GrabOutcome::NotReady;
}

GrabResult V4l2Source::Grab(CaptureFrame& frame) { return streaming_ ? GrabStreamed(frame) : GrabRead(frame); }

// Takes the newest filled buffer into `buffer`, when one is ready. Frames that queued up since
// the last grab are older than the newest; they go straight back so the
// preview shows the latest picture. A buffer with an index we never mapped
// cannot be given back, so it is a failure.
Result<V4l2Source::Found> V4l2Source::DequeueNewest(v4l2_buffer& buffer) {
    auto dequeue = [this](v4l2_buffer& b) -> Result<Found> {
        b = {};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(VIDIOC_DQBUF, &b) != 0) {
            if (errno == EAGAIN) return Found::Nothing;
            return Failure{ErrnoReason("cannot take a frame", errno)};
        }
        if (b.index >= mappings_.size()) {
            return Failure{"the device handed back buffer " + std::to_string(b.index) + " of " +
                           std::to_string(mappings_.size())};
        }
        return Found::Frame;
    };
    if (Result<Found> taken = dequeue(buffer); !taken || *taken == Found::Nothing) {
        return taken;
    }
    for (size_t i = 0; i < mappings_.size(); ++i) {
        v4l2_buffer newer{};
        Result<Found> taken = dequeue(newer);
        if (!taken) {
            return taken;
        }
        if (*taken == Found::Nothing) {
            break;
        }
        if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
            return Failure{ErrnoReason("cannot return a buffer to the device", errno)};
        }
        buffer = newer;
    }
    return Found::Frame;
}

GrabResult V4l2Source::GrabStreamed(CaptureFrame& frame) {
    if (const Result<Found> ready = WaitForFrame(); !ready || *ready == Found::Nothing) {
        return ready ? NothingYet() : Failure{ready.Error()};
    }
    v4l2_buffer buffer{};
    if (const Result<Found> taken = DequeueNewest(buffer); !taken || *taken == Found::Nothing) {
        return taken ? NothingYet() : Failure{taken.Error()};
    }
    bool copied = false;
    if (!(buffer.flags & V4L2_BUF_FLAG_ERROR)) {
        // A driver that leaves bytesused at 0 has filled the whole buffer.
        const Mapping& m = mappings_[buffer.index];
        const size_t used = buffer.bytesused ? std::min<size_t>(buffer.bytesused, m.length) : m.length;
        copied = CopyRgb24({static_cast<const uint8_t*>(m.start), used}, width_, height_, bytesPerLine_, frame);
    }
    if (Ioctl(VIDIOC_QBUF, &buffer) != 0) {
        return Failure{ErrnoReason("cannot return a buffer to the device", errno)};
    }
    if (!copied) {
        return NothingYet();
    }
    lastFrame_ = Now();
    return GrabOutcome::Frame;
}

GrabResult V4l2Source::GrabRead(CaptureFrame& frame) {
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
        if (const Result<Found> ready = WaitForFrame(); !ready || *ready == Found::Nothing) {
            return ready ? NothingYet() : Failure{ready.Error()};
        }
        n = readOnce();
    }
    if (n < 0) {
        if (errno == EAGAIN) return NothingYet();
        return Failure{ErrnoReason("cannot read a frame", errno)};
    }
    if (!CopyRgb24({readBuffer_.data(), static_cast<size_t>(n)}, width_, height_, bytesPerLine_, frame)) {
        return NothingYet();
    }
    lastFrame_ = Now();
    return GrabOutcome::Frame;
}

}  // namespace platform::capture
