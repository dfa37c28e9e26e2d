/*
 * Finds out what a V4L2 node is without starting capture, giving either its description or a
 * refusal with a reason. The probe opens the node, passes the descriptor through the capability
 * check and, when asked, the format listing, and closes it whatever came out. Failures are sorted
 * into problems, by errno where a call failed, and one switch words them all. The errno value is
 * copied right after a failing call, because later calls may overwrite it.
 */
#include "platform/capture/V4l2Probe.h"

#include <fcntl.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/capture/V4l2Source.h"

namespace platform::capture {

namespace {

std::string Text(const uint8_t* bytes, size_t size) {
    const auto* chars = reinterpret_cast<const char*>(bytes);
    // The fields have a fixed size; the text ends at the first NUL, or at the field's end when
    // there is none, so nothing past it is read.
    return std::string(chars, std::find(chars, chars + size, '\0'));
}

Failure<CaptureRefusal> Unusable(CaptureProblem problem, int err = 0) {
    return Failure{CaptureRefusal{problem, CaptureProblemText(problem, err)}};
}

// The problem behind a failed open. libv4l2 answers ENOTTY for a node that
// does not take VIDIOC_QUERYCAP.
CaptureProblem OpenProblem(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return CaptureProblem::NoPermission;
    case EBUSY: return CaptureProblem::Busy;
    case ENOTTY: return CaptureProblem::NotV4l2;
    default: return CaptureProblem::CannotOpen;
    }
}

// The camera's own formats in the order the driver lists them.
std::vector<CaptureFormat> OwnFormats(V4l2Device& device, int fd) {
    const V4l2Ioctl ioctl = [&device, fd](unsigned long r, void* a) { return IoctlRetried(device, fd, r, a); };
    std::vector<CaptureFormat> formats;
    // The list normally ends at the first index the driver refuses; the bound ends it for a driver
    // that never does.
    for (uint32_t index = 0; index < 64; ++index) {
        v4l2_fmtdesc desc{};
        desc.index = index;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (ioctl(VIDIOC_ENUM_FMT, &desc) != 0) break;
        if (desc.flags & V4L2_FMT_FLAG_EMULATED) continue;
        formats.push_back({desc.pixelformat, PixelFormatName(desc.pixelformat),
                           Text(desc.description, sizeof desc.description),
                           EnumerateFrameSizes(ioctl, desc.pixelformat)});
    }
    return formats;
}

// What the open descriptor `fd` is; the caller closes it.
Result<V4l2Node, CaptureRefusal> Query(V4l2Device& device, int fd, bool withFormats) {
    v4l2_capability cap{};
    if (IoctlRetried(device, fd, VIDIOC_QUERYCAP, &cap) != 0) {
        const int err = errno;
        return Unusable(err == EBUSY ? CaptureProblem::Busy : CaptureProblem::NotV4l2);
    }
    // capabilities covers the whole physical device, device_caps just this node. Without this
    // choice, a webcam's metadata node could pass for its picture node.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) return Unusable(CaptureProblem::NotCapture);
    V4l2Node node;
    node.card = Text(cap.card, sizeof cap.card);
    node.driver = Text(cap.driver, sizeof cap.driver);
    node.busInfo = Text(cap.bus_info, sizeof cap.bus_info);
    node.version = cap.version;
    if (withFormats) node.formats = OwnFormats(device, fd);
    return node;
}

}  // namespace

Result<V4l2Node, CaptureRefusal> ProbeV4l2Node(V4l2Device& device, const std::string& path, bool withFormats) {
    // Non-blocking, as the source opens it: a probe never waits on a camera.
    const int fd = OpenRetried(device, path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return Unusable(OpenProblem(err), err);
    }
    Result<V4l2Node, CaptureRefusal> result = Query(device, fd, withFormats);
    // Closed only after the query, which still uses the descriptor; the result holds its own
    // strings, so it stays valid.
    device.Close(fd);
    return result;
}

std::string CaptureProblemText(CaptureProblem problem, int err) {
    switch (problem) {
    case CaptureProblem::Missing: return "does not exist";
    case CaptureProblem::UnknownKind: return "neither a video file, a folder of pictures nor a device node";
    case CaptureProblem::NoPermission:
        return "no permission; add yourself to the video group: sudo adduser $USER video, then log in again";
    case CaptureProblem::Busy: return "another program is using it";
    case CaptureProblem::NotV4l2: return "not a V4L2 video device";
    case CaptureProblem::NotCapture:
        return "not a capture node (webcams often add a metadata or output node beside the picture one)";
    case CaptureProblem::CannotOpen: return std::string("cannot be opened: ") + std::strerror(err);
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return "unknown problem";
}

// Splits the number into its three parts, the low two a byte each: 0x060102 gives "6.1.2".
std::string KernelVersionText(uint32_t version) {
    return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
           std::to_string(version & 0xFF);
}

}  // namespace platform::capture
