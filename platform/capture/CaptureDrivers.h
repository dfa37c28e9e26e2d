#pragma once
// The platform's list of installed capture drivers. Driver index i is the
// i-th entry: first the file sources named by the environment variable
// VEVIDADIDO_CAPTURE (paths separated by ":", each a YUV4MPEG2 file or a
// folder of PPM pictures; empty entries and paths that do not exist are
// left out), then the V4L2 capture devices, /dev/video<N> in the order of
// N. The list is read afresh on every call, so a camera plugged in later
// is found.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

inline constexpr const char* kCaptureListVariable = "VEVIDADIDO_CAPTURE";

enum class CaptureDriverKind { Y4mFile, PpmFolder, V4l2Device };

struct CaptureDriver {
    CaptureDriverKind kind;
    std::string path;
    // What capGetDriverDescription would report: a name and a version.
    std::string description;
    std::string version;
};

// Where the list comes from; tests replace both parts.
struct CaptureEnvironment {
    std::string fileList;  // the value of VEVIDADIDO_CAPTURE, empty when unset
    std::string deviceFolder = "/dev";

    static CaptureEnvironment FromProcess();
};

// The non-empty entries of a ":"-separated list, in order.
std::vector<std::string> SplitCaptureList(std::string_view list);

// The paths of the entries "video<N>" in `folder`, by N (whatever they are;
// nothing when the folder cannot be read).
std::vector<std::string> V4l2DeviceNodes(const std::string& folder);

std::vector<CaptureDriver> ListCaptureDrivers(const CaptureEnvironment& env);

// The description of driver `index`; nothing when there is no such driver.
std::optional<CaptureDriver> CaptureDriverAt(int index, const CaptureEnvironment& env);

// Opens a driver as a source; V4L2 devices get the frame size nearest to
// `wanted`, file sources keep their own size.
OpenResult OpenCaptureDriver(const CaptureDriver& driver, FrameSize wanted);
OpenResult OpenCaptureDriver(int index, FrameSize wanted, const CaptureEnvironment& env);

}  // namespace platform::capture
