/*
 * Plays a V4L2 camera as a program sees it through libv4l2, with frames, failures and time set by
 * a script. Frames wait in a pending list until Poll lets one arrive, either in a queued buffer or
 * in the list that Read serves. The real libv4lconvert turns the camera's format into the
 * program's when a frame is taken, and asks the camera about itself through CameraIoctl. The usual
 * order is kept: set a format, request, map and queue buffers, stream, poll, dequeue. Calls out of
 * order get an errno, and some are also noted as misuse for the test to check.
 */
#include "FakeV4l2Device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libv4l-plugin.h>
#include <libv4lconvert.h>
#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "CaptureTestFiles.h"

namespace capture_test {

using platform::capture::BlueOf;
using platform::capture::GreenOf;
using platform::capture::RedOf;

namespace {

// Limit on the buffers granted when the script does not set a number.
constexpr uint32_t kMaxBuffers = 32;
// Buffer offsets are multiples of this, as mmap requires of offsets.
constexpr uint32_t kPage = 4096;

int Refuse(int err) {
    errno = err;
    return -1;
}

// Copies at most size - 1 bytes, so the zeroed last byte ends the text: a 32-byte field keeps 31
// characters. The size must be at least 1.
void CopyText(uint8_t* to, size_t size, const std::string& text) {
    std::memset(to, 0, size);
    std::memcpy(to, text.data(), std::min(size - 1, text.size()));
}

std::string Description(uint32_t pixelFormat) {
    switch (pixelFormat) {
    case V4L2_PIX_FMT_RGB24: return "24-bit RGB 8-8-8";
    case V4L2_PIX_FMT_YUYV: return "YUYV 4:2:2";
    case V4L2_PIX_FMT_MJPEG: return "Motion-JPEG";
    case V4L2_PIX_FMT_H264: return "H.264";
    default: return "Compressed";
    }
}

// Anything but the two raw formats counts as compressed, unknown codes included.
bool Compressed(uint32_t pixelFormat) { return pixelFormat != V4L2_PIX_FMT_RGB24 && pixelFormat != V4L2_PIX_FMT_YUYV; }

// Bytes per line and per image of an uncompressed format; compressed ones
// get room for a frame as large as YUYV.
void FillSizes(v4l2_pix_format& pix) {
    // 640x480 in YUYV gives 1280 bytes a line and 614400 an image; MJPEG of that size gives 0 a
    // line and the same 614400.
    const uint32_t bytesPerPixel = pix.pixelformat == V4L2_PIX_FMT_RGB24 ? 3 : 2;
    pix.bytesperline = Compressed(pix.pixelformat) ? 0 : pix.width * bytesPerPixel;
    pix.sizeimage = pix.width * pix.height * bytesPerPixel;
}

}  // namespace

// The clock starts one hour after its epoch, so a frame dequeued before it moves is stamped 3600
// seconds. The camera begins in its first format, at the first listed size or the smallest of its
// range.
FakeV4l2Device::FakeV4l2Device(FakeCameraScript script)
    : script_(std::move(script)), now_(Clock::time_point{} + std::chrono::hours(1)) {
    native_.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (!script_.formats.empty()) {
        const FakeFormat& first = script_.formats.front();
        native_.fmt.pix.pixelformat = first.pixelFormat;
        if (!first.sizes.empty()) {
            native_.fmt.pix.width = static_cast<uint32_t>(first.sizes.front().width);
            native_.fmt.pix.height = static_cast<uint32_t>(first.sizes.front().height);
        } else if (first.range) {
            native_.fmt.pix.width = first.range->min_width;
            native_.fmt.pix.height = first.range->min_height;
        }
        native_.fmt.pix.field = V4L2_FIELD_NONE;
        FillSizes(native_.fmt.pix);
    }
    // Both formats start equal, so frames need no conversion until SetFormat makes them differ.
    program_ = native_;
}

FakeV4l2Device::~FakeV4l2Device() {
    // The converter exists only once an Open has got as far as making it.
    if (convert_) v4lconvert_destroy(convert_);
}

// --- Scripting ---

void FakeV4l2Device::FailNext(unsigned long call, int err, int times, int after) {
    // The entry first lets `after` matching calls through, then fails `times` of them: times 2 and
    // after 1 mean one call passes, two fail and later ones pass.
    failures_.push_back({call, err, times, after});
}

// Held until a Poll finds nothing ready, unlike Send, which delivers at once.
void FakeV4l2Device::Queue(FakeFrame frame) { pending_.push_back(std::move(frame)); }

void FakeV4l2Device::Send(FakeFrame frame) {
    // A frame sent to a stalled or unplugged camera is lost without being counted as dropped.
    if (!stalled_ && !unplugged_) Arrive(std::move(frame));
}

void FakeV4l2Device::Stall() { stalled_ = true; }

// Used by Poll once the pending frames have run out, one copy at a time.
void FakeV4l2Device::Repeat(FakeFrame frame) { repeated_ = std::move(frame); }

void FakeV4l2Device::Unplug() {
    unplugged_ = true;
    // Descriptors open now stay dead even after Replug, so a program has to close them and open
    // the node again.
    for (const auto& [fd, flags] : descriptors_) gone_.insert(fd);
}

void FakeV4l2Device::Replug(std::optional<std::string> path) {
    unplugged_ = false;
    if (path) script_.path = std::move(*path);
}

// Two cases: the camera is away now, or it came back after this descriptor lost it.
bool FakeV4l2Device::Gone(int fd) const { return unplugged_ || gone_.count(fd) > 0; }

int FakeV4l2Device::Calls(unsigned long call) const {
    const auto counted = calls_.find(call);
    return counted == calls_.end() ? 0 : counted->second;
}

int FakeV4l2Device::FailuresDue() const {
    int due = 0;
    // Reaches 0 when each scripted failure has happened, so a test can tell that none was left
    // over.
    for (const Failure& f : failures_) due += f.times;
    return due;
}

// Counts the call, then fails it when a failure is due.
bool FakeV4l2Device::Injected(unsigned long call) {
    // Failed calls count too.
    ++calls_[call];
    for (Failure& f : failures_) {
        // Spent entries stay in the list and are skipped, so a later entry for the same call takes
        // its turn only after the earlier one is used up.
        if (f.call != call || f.times == 0) continue;
        if (f.after > 0) {
            --f.after;
            return false;
        }
        --f.times;
        errno = f.err;
        return true;
    }
    return false;
}

bool FakeV4l2Device::CheckDescriptor(int fd, const char* call) {
    // A descriptor that lost its camera still passes here, which lets it be closed without a
    // misuse entry.
    if (descriptors_.count(fd)) return true;
    misuse_.push_back(std::string(call) + " on descriptor " + std::to_string(fd) + ", which is not open");
    errno = EBADF;
    return false;
}

// --- Frames ---

void FakeV4l2Device::Arrive(FakeFrame frame) {
    // Without buffers the program can only be reading, so the frame waits for Read.
    if (buffers_.empty()) {
        readable_.push_back(std::move(frame));
        return;
    }
    // A streaming camera with no queued buffer has nowhere to put the picture, so the frame is
    // lost and counted.
    if (!streaming_ || queued_.empty()) {
        ++dropped_;
        return;
    }
    // Buffers are filled in the order they were queued. The raw frame is kept beside the buffer,
    // and its memory is written only at dequeue, by Deliver.
    const uint32_t index = queued_.front();
    queued_.pop_front();
    buffers_[index].frame = std::move(frame);
    buffers_[index].state = State::Done;
    done_.push_back(index);
}

bool FakeV4l2Device::FrameReady() const { return streaming_ ? !done_.empty() : !readable_.empty(); }

int FakeV4l2Device::Deliver(const FakeFrame& frame, uint8_t* out, size_t size) {
    // Equal formats need only a copy, cut to the room given. Otherwise the converter writes to
    // `out`, and a negative result leaves its errno for the caller to sort.
    if (!v4lconvert_needs_conversion(convert_, &native_, &program_)) {
        const size_t n = std::min(size, frame.data.size());
        std::memcpy(out, frame.data.data(), n);
        return static_cast<int>(n);
    }
    v4l2_format from = native_;
    // The converter must see the real length of this frame, which for compressed data differs from
    // the room the format reserves.
    from.fmt.pix.sizeimage = static_cast<uint32_t>(frame.data.size());
    // The converter takes a writable source pointer, so it works on a copy of the frame.
    std::vector<uint8_t> in = frame.data;
    return v4lconvert_convert(convert_, &from, &program_, in.data(), static_cast<int>(in.size()), out,
                              static_cast<int>(size));
}

// --- Descriptors and memory ---

int FakeV4l2Device::Open(const std::string& path, int flags) {
    if (Injected(kOpen)) return -1;
    // After a Replug at another node the old path is refused here too.
    if (unplugged_ || path != script_.path) return Refuse(ENOENT);
    if (!convert_) {
        // Static, so the table outlives this call; the converter goes on using it through its
        // address.
        static const libv4l_dev_ops ops = [] {
            libv4l_dev_ops o{};
            o.ioctl = &FakeV4l2Device::CameraIoctlOp;
            o.read = [](void*, int, void*, size_t) -> ssize_t { return Refuse(EINVAL); };
            o.write = [](void*, int, const void*, size_t) -> ssize_t { return Refuse(EINVAL); };
            return o;
        }();
        // Made once and kept across later opens. The -1 stands in for a descriptor, which
        // CameraIoctlOp ignores, since `this` already tells it the camera.
        convert_ = v4lconvert_create_with_dev_ops(-1, this, &ops);
        if (!convert_) return Refuse(ENOMEM);
    }
    const int fd = nextDescriptor_++;
    descriptors_[fd] = flags;
    return fd;
}

int FakeV4l2Device::Close(int fd) {
    if (!CheckDescriptor(fd, "close")) return -1;
    descriptors_.erase(fd);
    gone_.erase(fd);
    // The last close frees the buffers; mapped memory lives on until unmapped.
    if (descriptors_.empty()) {
        // Clears the queues before the buffers go, as both hold indexes into them.
        StopStreaming();
        buffers_.clear();
    }
    return 0;
}

void* FakeV4l2Device::Map(size_t length, int prot, int flags, int fd, int64_t offset) {
    if (Injected(kMap)) return MAP_FAILED;
    if (!CheckDescriptor(fd, "mmap")) return MAP_FAILED;
    if (Gone(fd)) return errno = ENODEV, MAP_FAILED;
    if (!(flags & MAP_SHARED) || !(prot & PROT_READ)) {
        misuse_.push_back("mmap without MAP_SHARED and PROT_READ");
        return errno = EINVAL, MAP_FAILED;
    }
    for (const Buffer& b : buffers_) {
        // The offset must be one that QueryBuffer reported, and the length may be shorter than the
        // buffer but not longer.
        if (b.offset == offset && length <= b.memory->size()) {
            // The mapping shares ownership of the memory, which keeps the pointer valid after
            // buffers_ is cleared.
            mappings_.push_back({b.memory->data(), length, b.memory});
            return b.memory->data();
        }
    }
    misuse_.push_back("mmap of offset " + std::to_string(offset) + ", which is no buffer");
    return errno = EINVAL, MAP_FAILED;
}

int FakeV4l2Device::Unmap(void* start, size_t length) {
    // Both values must be those given to Map; part of a mapping cannot be released.
    auto m = std::find_if(mappings_.begin(), mappings_.end(),
                          [&](const Mapping& m) { return m.start == start && m.length == length; });
    if (m == mappings_.end()) {
        misuse_.push_back("munmap of memory that is not mapped");
        return Refuse(EINVAL);
    }
    mappings_.erase(m);
    return 0;
}

// --- Waiting and reading ---

int FakeV4l2Device::Poll(int fd, short events, short& revents, int timeoutMs) {
    // Recorded before anything can fail, so the list holds one entry for each Poll call.
    pollTimeouts_.push_back(timeoutMs);
    revents = 0;
    if (Injected(kPoll)) return -1;
    if (!descriptors_.count(fd)) {
        // As with poll(2), a closed descriptor is reported in revents and not as a failed call.
        revents = POLLNVAL;
        return 1;
    }
    if (Gone(fd)) {
        revents = POLLERR | POLLHUP;
        return 1;
    }
    // At most one frame arrives per call, and only when none is ready. Pending frames go before
    // the repeated one. Arrive may still drop it if no buffer is queued, and then the checks below
    // decide the answer.
    if (!FrameReady() && !stalled_ && !pending_.empty()) {
        Arrive(std::move(pending_.front()));
        pending_.pop_front();
    } else if (!FrameReady() && !stalled_ && repeated_) {
        Arrive(*repeated_);
    }
    if (FrameReady()) {
        // Reports only what was asked for, so a caller that did not ask for input gets 0 even with
        // a frame ready.
        revents = static_cast<short>(events & (POLLIN | POLLRDNORM));
        return revents ? 1 : 0;
    }
    // With buffers but none queued or filled there is nothing to wait for.
    if (!buffers_.empty() && (!streaming_ || queued_.empty())) {
        revents = POLLERR;
        return 1;
    }
    if (timeoutMs < 0) {
        misuse_.push_back("poll without a timeout on a camera that sends nothing");
        return 0;
    }
    // A wait takes no real time: a timeout of 200 moves the fake clock by 200 ms and returns 0 at
    // once.
    now_ += std::chrono::milliseconds(timeoutMs);
    return 0;
}

ssize_t FakeV4l2Device::Read(int fd, void* buffer, size_t size) {
    if (Injected(kRead)) return -1;
    if (!CheckDescriptor(fd, "read")) return -1;
    if (Gone(fd)) return Refuse(ENODEV);
    if (!(script_.capabilities & V4L2_CAP_READWRITE)) return Refuse(EINVAL);
    // Reading and streaming exclude each other, so buffers have to be released before a read.
    if (!buffers_.empty()) return Refuse(EBUSY);
    if (readable_.empty()) {
        if (!(descriptors_[fd] & O_NONBLOCK)) misuse_.push_back("read that would wait forever");
        return Refuse(EAGAIN);
    }
    // Taken off the list before conversion, so a damaged frame costs one EAGAIN and the next read
    // goes on to the next frame.
    const FakeFrame frame = std::move(readable_.front());
    readable_.pop_front();
    // Room for a whole converted image or the raw frame, whichever is larger, whatever size the
    // caller passed.
    std::vector<uint8_t> image(std::max<size_t>(program_.fmt.pix.sizeimage, frame.data.size()));
    const int n = Deliver(frame, image.data(), image.size());
    if (n < 0) return Refuse(EAGAIN);
    // What does not fit the caller's buffer is lost, as the frame is already off the list.
    const size_t copied = std::min(size, static_cast<size_t>(n));
    std::memcpy(buffer, image.data(), copied);
    return static_cast<ssize_t>(copied);
}

// --- Ioctls as libv4l2 answers them ---

int FakeV4l2Device::Ioctl(int fd, unsigned long request, void* arg) {
    // The request number is also the key for counting and scripted failures, so a failure can be
    // injected even on a bad descriptor.
    if (Injected(request)) return -1;
    if (!CheckDescriptor(fd, "ioctl")) return -1;
    if (Gone(fd)) return Refuse(ENODEV);
    switch (request) {
    case VIDIOC_QUERYCAP: return CameraIoctl(request, arg);
    // This and the next two go through the converter, so the program is also offered formats that
    // can be made from the camera's own.
    case VIDIOC_ENUM_FMT: return v4lconvert_enum_fmt(convert_, static_cast<v4l2_fmtdesc*>(arg));
    case VIDIOC_ENUM_FRAMESIZES: return v4lconvert_enum_framesizes(convert_, static_cast<v4l2_frmsizeenum*>(arg));
    case VIDIOC_TRY_FMT: return v4lconvert_try_format(convert_, static_cast<v4l2_format*>(arg), nullptr);
    case VIDIOC_G_FMT: *static_cast<v4l2_format*>(arg) = program_; return 0;
    case VIDIOC_S_FMT: return SetFormat(*static_cast<v4l2_format*>(arg));
    case VIDIOC_REQBUFS: return RequestBuffers(*static_cast<v4l2_requestbuffers*>(arg));
    case VIDIOC_QUERYBUF: return QueryBuffer(*static_cast<v4l2_buffer*>(arg));
    case VIDIOC_QBUF: return QueueBuffer(*static_cast<v4l2_buffer*>(arg));
    case VIDIOC_DQBUF: return DequeueBuffer(fd, *static_cast<v4l2_buffer*>(arg));
    case VIDIOC_STREAMON:
        // Streaming needs buffers requested first; they may be queued before or after this call.
        if (*static_cast<int*>(arg) != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffers_.empty()) return Refuse(EINVAL);
        streaming_ = true;
        return 0;
    case VIDIOC_STREAMOFF:
        if (*static_cast<int*>(arg) != V4L2_BUF_TYPE_VIDEO_CAPTURE) return Refuse(EINVAL);
        StopStreaming();
        return 0;
    default: return Refuse(ENOTTY);
    }
}

// libv4l2 finds the camera format nearest to the one asked for that it can
// convert from, sets it on the camera and answers with the converted format.
int FakeV4l2Device::SetFormat(v4l2_format& format) {
    if (format.type != V4L2_BUF_TYPE_VIDEO_CAPTURE) return Refuse(EINVAL);
    // Existing buffers were sized for the old format, so they must be released with a request for
    // 0 before it can change.
    if (!buffers_.empty()) return Refuse(EBUSY);
    // Works on copies, so a failure below leaves the caller's format and both stored ones as they
    // were.
    v4l2_format program = format;
    v4l2_format camera{};
    if (v4lconvert_try_format(convert_, &program, &camera) != 0) return -1;
    if (CameraIoctl(VIDIOC_S_FMT, &camera) != 0) return -1;
    // The program's format follows the size the camera answered, with the
    // line and image sizes of the converted format.
    program.fmt.pix.width = camera.fmt.pix.width;
    program.fmt.pix.height = camera.fmt.pix.height;
    v4lconvert_fixup_fmt(&program);
    // Stored together, because Deliver converts from the first to the second.
    native_ = camera;
    program_ = program;
    format = program;
    return 0;
}

int FakeV4l2Device::RequestBuffers(v4l2_requestbuffers& request) {
    if (request.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || request.memory != V4L2_MEMORY_MMAP ||
        !(script_.capabilities & V4L2_CAP_STREAMING)) {
        return Refuse(EINVAL);
    }
    if (streaming_) return Refuse(EBUSY);
    // Only mappings of the current buffers block the request. Those left from buffers freed by the
    // last close do not.
    const bool mapped = std::any_of(mappings_.begin(), mappings_.end(), [this](const Mapping& m) {
        return std::any_of(buffers_.begin(), buffers_.end(), [&](const Buffer& b) { return b.memory == m.memory; });
    });
    if (mapped) return Refuse(EBUSY);
    buffers_.clear();
    queued_.clear();
    done_.clear();
    // A count of 0 releases everything. A number in the script wins over the count asked for, even
    // if larger; otherwise 4 gives 4 and 40 gives 32.
    const uint32_t granted =
        request.count == 0 ? 0 : script_.grantedBuffers.value_or(std::min(request.count, kMaxBuffers));
    const size_t length = program_.fmt.pix.sizeimage;
    // Rounds up to whole pages: 320x240 in YUYV is 153600 bytes, or 37.5 pages, so the stride is
    // 38 pages, 155648 bytes, which is also the offset of the second buffer.
    const uint32_t stride = static_cast<uint32_t>((length + kPage - 1) / kPage * kPage);
    for (uint32_t i = 0; i < granted; ++i) {
        buffers_.push_back({std::make_shared<std::vector<uint8_t>>(length), i * stride, State::Dequeued, {}});
    }
    request.count = granted;
    return 0;
}

int FakeV4l2Device::QueryBuffer(v4l2_buffer& buffer) {
    if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP ||
        buffer.index >= buffers_.size()) {
        return Refuse(EINVAL);
    }
    // Length and offset are the values the program has to pass on to Map.
    const Buffer& b = buffers_[buffer.index];
    buffer.length = static_cast<uint32_t>(b.memory->size());
    buffer.m.offset = b.offset;
    buffer.flags = V4L2_BUF_FLAG_MAPPED | (b.state == State::Queued ? V4L2_BUF_FLAG_QUEUED : 0) |
                   (b.state == State::Done ? V4L2_BUF_FLAG_DONE : 0);
    return 0;
}

int FakeV4l2Device::QueueBuffer(v4l2_buffer& buffer) {
    if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP) return Refuse(EINVAL);
    if (buffer.index >= buffers_.size()) {
        misuse_.push_back("VIDIOC_QBUF of buffer " + std::to_string(buffer.index) + ", which does not exist");
        return Refuse(EINVAL);
    }
    Buffer& b = buffers_[buffer.index];
    // Covers a buffer still waiting for a frame and one filled but not yet dequeued. Without this
    // check one index could be in the queue twice.
    if (b.state != State::Dequeued) {
        misuse_.push_back("VIDIOC_QBUF of buffer " + std::to_string(buffer.index) + ", which the device holds");
        return Refuse(EINVAL);
    }
    b.state = State::Queued;
    queued_.push_back(buffer.index);
    return 0;
}

// As libv4l2 does, a frame the converter cannot read goes back to the camera;
// after a damaged one (EAGAIN) the next filled one is tried, none left is
// EAGAIN, and other conversion errors are the call's.
int FakeV4l2Device::DequeueBuffer(int fd, v4l2_buffer& buffer) {
    if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP || !streaming_) {
        return Refuse(EINVAL);
    }
    while (!done_.empty()) {
        const uint32_t index = done_.front();
        done_.pop_front();
        Buffer& b = buffers_[index];
        // The picture appears in the mapped memory here and not when the frame arrived.
        const int n = Deliver(b.frame, b.memory->data(), b.memory->size());
        if (n < 0) {
            // Saved first, since the steps below could change errno.
            const int err = errno;
            // Goes behind the buffers already waiting, so the failed one is filled again last.
            b.state = State::Queued;
            queued_.push_back(index);
            if (err != EAGAIN && err != EPIPE) return Refuse(err);
            continue;
        }
        b.state = State::Dequeued;
        // The script can replace the index and byte count reported, while the state and memory
        // used are still those of the real buffer.
        buffer.index = b.frame.index.value_or(index);
        buffer.bytesused = b.frame.bytesused.value_or(static_cast<uint32_t>(n));
        buffer.flags =
            V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC | (b.frame.error ? V4L2_BUF_FLAG_ERROR : 0);
        buffer.field = V4L2_FIELD_NONE;
        // Counts only frames handed out, so dropped or unreadable ones leave no gap in the
        // numbers.
        buffer.sequence = sequence_++;
        buffer.length = static_cast<uint32_t>(b.memory->size());
        buffer.m.offset = b.offset;
        // The stamp is the fake time of this dequeue: 3600.25 s becomes 3600 seconds and 250000
        // microseconds.
        const auto sinceStart = std::chrono::duration_cast<std::chrono::microseconds>(now_.time_since_epoch());
        buffer.timestamp.tv_sec = static_cast<time_t>(sinceStart.count() / 1000000);
        buffer.timestamp.tv_usec = static_cast<suseconds_t>(sinceStart.count() % 1000000);
        return 0;
    }
    if (!(descriptors_[fd] & O_NONBLOCK)) misuse_.push_back("VIDIOC_DQBUF that would wait forever");
    return Refuse(EAGAIN);
}

// Filled frames not yet dequeued are lost. The buffers stay allocated but belong to the program
// again, so each must be queued anew before the next start.
void FakeV4l2Device::StopStreaming() {
    streaming_ = false;
    queued_.clear();
    done_.clear();
    for (Buffer& b : buffers_) b.state = State::Dequeued;
}

// --- The camera under libv4l2 ---

int FakeV4l2Device::CameraIoctlOp(void* self, int, unsigned long request, void* arg) {
    // A plain static function, as the C table needs; the first argument is the pointer given when
    // the converter was made.
    return static_cast<FakeV4l2Device*>(self)->CameraIoctl(request, arg);
}

const FakeFormat* FakeV4l2Device::FindFormat(uint32_t pixelFormat) const {
    for (const FakeFormat& f : script_.formats) {
        if (f.pixelFormat == pixelFormat) return &f;
    }
    return nullptr;
}

// Turns `pix` into the nearest format and size the camera has, as drivers
// answer VIDIOC_TRY_FMT and VIDIOC_S_FMT.
void FakeV4l2Device::Snap(v4l2_pix_format& pix) const {
    const FakeFormat* format = FindFormat(pix.pixelformat);
    // An unknown format falls back to the first one. The list must not be empty, which CameraIoctl
    // checks before calling.
    if (!format) format = &script_.formats.front();
    pix.pixelformat = format->pixelFormat;
    if (format->range) {
        auto fit = [](uint32_t v, uint32_t min, uint32_t max, uint32_t step) {
            // Clamps, then rounds down to a step counted from the minimum: with 160 to 1920 in
            // steps of 16, 650 becomes 160 + 30 * 16 = 640. A step of 0 is taken as 1 to avoid
            // dividing by zero.
            v = std::clamp(v, min, max);
            return min + (v - min) / std::max<uint32_t>(step, 1) * std::max<uint32_t>(step, 1);
        };
        const v4l2_frmsize_stepwise& r = *format->range;
        pix.width = fit(pix.width, r.min_width, r.max_width, r.step_width);
        pix.height = fit(pix.height, r.min_height, r.max_height, r.step_height);
    } else if (!format->sizes.empty()) {
        auto distance = [&pix](const FrameSize& s) {
            // Signed 64-bit, as the difference may be negative and its square large. For 700x500,
            // 640x480 scores 3600 + 400 = 4000 and 800x600 scores 20000, so the first wins; of
            // equal scores the earlier listed is taken.
            const int64_t dw = s.width - static_cast<int64_t>(pix.width);
            const int64_t dh = s.height - static_cast<int64_t>(pix.height);
            return dw * dw + dh * dh;
        };
        // Found in full before pix is written, because distance reads the requested size through a
        // reference.
        const FrameSize best =
            *std::min_element(format->sizes.begin(), format->sizes.end(),
                              [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        pix.width = static_cast<uint32_t>(best.width);
        pix.height = static_cast<uint32_t>(best.height);
    }
    pix.field = V4L2_FIELD_NONE;
    pix.colorspace = V4L2_COLORSPACE_SRGB;
    FillSizes(pix);
}

// Answers as the bare camera, before any conversion. The converter comes here through
// CameraIoctlOp, and Ioctl and SetFormat call it directly.
int FakeV4l2Device::CameraIoctl(unsigned long request, void* arg) {
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto& cap = *static_cast<v4l2_capability*>(arg);
        cap = {};
        CopyText(cap.driver, sizeof cap.driver, script_.driver);
        CopyText(cap.card, sizeof cap.card, script_.card);
        CopyText(cap.bus_info, sizeof cap.bus_info, script_.busInfo);
        // Kernel version coding, major in bits 16 and up and minor in bits 8 to 15: this is 6.1.0.
        cap.version = (6u << 16) | (1u << 8);
        // The added flag tells the program that device_caps is filled in.
        cap.capabilities = script_.capabilities | V4L2_CAP_DEVICE_CAPS;
        cap.device_caps = script_.capabilities;
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto& desc = *static_cast<v4l2_fmtdesc*>(arg);
        // The error past the last index is how a caller listing formats knows to stop.
        if (desc.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || desc.index >= script_.formats.size()) return Refuse(EINVAL);
        const uint32_t pixelFormat = script_.formats[desc.index].pixelFormat;
        desc.pixelformat = pixelFormat;
        desc.flags = Compressed(pixelFormat) ? V4L2_FMT_FLAG_COMPRESSED : 0;
        CopyText(desc.description, sizeof desc.description, Description(pixelFormat));
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto& size = *static_cast<v4l2_frmsizeenum*>(arg);
        const FakeFormat* format = FindFormat(size.pixel_format);
        if (!format) return Refuse(EINVAL);
        if (format->range) {
            // A range is a single entry, so the listing ends at index 1.
            if (size.index != 0) return Refuse(EINVAL);
            size.type = V4L2_FRMSIZE_TYPE_STEPWISE;
            size.stepwise = *format->range;
            return 0;
        }
        if (size.index >= format->sizes.size()) return Refuse(EINVAL);
        size.type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size.discrete.width = static_cast<uint32_t>(format->sizes[size.index].width);
        size.discrete.height = static_cast<uint32_t>(format->sizes[size.index].height);
        return 0;
    }
    case VIDIOC_G_FMT: *static_cast<v4l2_format*>(arg) = native_; return 0;
    case VIDIOC_TRY_FMT:
    case VIDIOC_S_FMT: {
        auto& format = *static_cast<v4l2_format*>(arg);
        if (format.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || script_.formats.empty()) return Refuse(EINVAL);
        Snap(format.fmt.pix);
        // Applied only when setting, so a script can make the camera answer a set differently from
        // a try. The sizes are worked out again afterwards, which overrides any the script wrote.
        if (request == VIDIOC_S_FMT && script_.answerFormat) {
            script_.answerFormat(format.fmt.pix);
            FillSizes(format.fmt.pix);
        }
        // The stored format is untouched even for a set; SetFormat saves it once the whole change
        // has worked.
        return 0;
    }
    default: return Refuse(EINVAL);
    }
}

// --- Helpers ---

std::string CallName(unsigned long call) {
    // Ioctl requests and the fake's own codes for the other calls share one number space, so one
    // switch serves both. Codes not listed come out as their number.
    switch (call) {
    case FakeV4l2Device::kOpen: return "open";
    case FakeV4l2Device::kMap: return "mmap";
    case FakeV4l2Device::kPoll: return "poll";
    case FakeV4l2Device::kRead: return "read";
    case VIDIOC_QUERYCAP: return "VIDIOC_QUERYCAP";
    case VIDIOC_ENUM_FMT: return "VIDIOC_ENUM_FMT";
    case VIDIOC_ENUM_FRAMESIZES: return "VIDIOC_ENUM_FRAMESIZES";
    case VIDIOC_S_FMT: return "VIDIOC_S_FMT";
    case VIDIOC_REQBUFS: return "VIDIOC_REQBUFS";
    case VIDIOC_QUERYBUF: return "VIDIOC_QUERYBUF";
    case VIDIOC_QBUF: return "VIDIOC_QBUF";
    case VIDIOC_DQBUF: return "VIDIOC_DQBUF";
    case VIDIOC_STREAMON: return "VIDIOC_STREAMON";
    case VIDIOC_STREAMOFF: return "VIDIOC_STREAMOFF";
    default: return "call " + std::to_string(call);
    }
}

std::vector<uint8_t> Rgb24Picture(int width, int height, const std::function<uint32_t(int x, int y)>& colourAt) {
    std::vector<uint8_t> bytes;
    // The cast comes first so that the product is computed in size_t and not in int.
    bytes.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y);
            // Rows run from the top without padding, so a 2x2 picture is 12 bytes.
            bytes.insert(bytes.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
        }
    }
    return bytes;
}

std::vector<uint8_t> YuyvPicture(int width, int height, const std::function<uint32_t(int x, int y)>& colourAt) {
    struct Code {
        uint32_t rgb;
        uint8_t y, cb, cr;
    };
    // Only these colours have a code. Black has to stay last, because the fallback below takes the
    // last entry.
    static constexpr Code kCorners[] = {{0xFF0000, 76, 85, 255},   {0x00FF00, 150, 44, 21}, {0x0000FF, 29, 255, 107},
                                        {0xFFFF00, 226, 0, 149},   {0x00FFFF, 179, 171, 0}, {0xFF00FF, 106, 212, 235},
                                        {0xFFFFFF, 255, 128, 128}, {0x000000, 0, 128, 128}};
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        // Pixels are written in pairs, so an odd last column is left out: a width of 5 gives two
        // pairs, 8 bytes a row.
        for (int x = 0; x + 1 < width; x += 2) {
            // The left pixel's colour serves for both, so colours should change only at even x to
            // come out where expected.
            const uint32_t rgb = colourAt(x, y);
            const Code* code =
                std::find_if(std::begin(kCorners), std::end(kCorners), [rgb](const Code& c) { return c.rgb == rgb; });
            if (code == std::end(kCorners)) {
                ADD_FAILURE() << "YuyvPicture takes only the corners of the RGB cube, not " << Hex(rgb);
                // Continues in black after reporting the failure, so the picture keeps its full
                // size.
                code = std::end(kCorners) - 1;
            }
            bytes.insert(bytes.end(), {code->y, code->cb, code->y, code->cr});
        }
    }
    return bytes;
}

uint32_t Quarters(int x, int y, int width, int height) {
    // The middle belongs to the right and bottom parts: in 4x4, (1,1) is red, (2,1) green, (1,2)
    // blue and (2,2) white. With an odd size those parts are one pixel larger.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? 0xFFFFFF : 0x0000FF) : (right ? 0x00FF00 : 0xFF0000);
}

}  // namespace capture_test
