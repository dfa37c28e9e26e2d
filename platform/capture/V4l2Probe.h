#pragma once
// Asking a V4L2 node what it is without starting it: open, VIDIOC_QUERYCAP
// and, when wanted, the camera's own formats with their frame sizes, then
// close. A node the program cannot use gets the reason in words a user can
// act on: no permission (the video group), another program holding it, a
// node that delivers no pictures (the metadata and output nodes many
// webcams add beside the picture one), or the system's reason it cannot be
// opened.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/capture/FrameSizeChoice.h"
#include "platform/capture/V4l2Device.h"
#include "platform/os/Result.h"

namespace platform::capture {

// Why a device is left out of the driver list.
enum class CaptureProblem {
    Missing,       // a VEVIDADIDO_CAPTURE entry that does not exist
    UnknownKind,   // an entry that is no file, folder or character device
    NoPermission,  // EACCES or EPERM
    Busy,          // EBUSY
    NotV4l2,       // a character device that does not answer as V4L2 does
    NotCapture,    // a V4L2 node without video capture
    CannotOpen,    // any other reason, with the system's text
};

// One of the camera's own pixel formats and the frame sizes it offers.
struct CaptureFormat {
    uint32_t pixelFormat = 0;
    std::string name;         // the four-character code, such as "YUYV"
    std::string description;  // the driver's words, such as "YUYV 4:2:2"
    std::vector<FrameSizeRange> sizes;
};

// A usable node: what VIDIOC_QUERYCAP says, and the formats when asked for.
struct V4l2Node {
    std::string card;
    std::string driver;
    std::string busInfo;   // where it sits on its bus, such as "usb-0000:00:14.0-1"
    uint32_t version = 0;  // the kernel's KERNEL_VERSION encoding
    std::vector<CaptureFormat> formats;
};

// Why a node cannot be used: the problem, and the reason in words.
struct CaptureRefusal {
    CaptureProblem problem = CaptureProblem::CannotOpen;
    std::string reason;
};

// Probes the node at `path` through `device`; it fails with the refusal
// when the program cannot use the node. The formats listed are the
// camera's own: libv4l2's converted ones (flagged emulated) are left out.
Result<V4l2Node, CaptureRefusal> ProbeV4l2Node(V4l2Device& device, const std::string& path, bool withFormats);

// The reason in words for a problem; `err` is the errno behind CannotOpen.
std::string CaptureProblemText(CaptureProblem problem, int err = 0);

// "1.2.3" of a version in the KERNEL_VERSION encoding.
std::string KernelVersionText(uint32_t version);

}  // namespace platform::capture
