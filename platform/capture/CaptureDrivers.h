#pragma once
// The platform's list of installed capture drivers. Driver index i is the
// i-th entry: first the entries of the environment variable
// VEVIDADIDO_CAPTURE (paths separated by ":", each a YUV4MPEG2 file, a
// folder of PPM pictures, a V4L2 device node such as
// /dev/v4l/by-id/usb-...-video-index0 (symlinks are followed) or a PipeWire
// camera as "pipewire:" and its node name), then the cameras of the
// session's PipeWire daemon (PipeWireCameras.h), then the V4L2 capture
// devices /dev/video<N> in the order of N that no PipeWire camera already
// stands for. Without a daemon, or one that does not answer at once, the
// list goes on without PipeWire cameras. Device nodes are probed
// through the V4l2Device calls; a device named twice (the same device
// number, as a by-id link and its /dev/video<N>) keeps its first place.
// Empty entries, paths that do not exist and devices the program cannot use
// are left out: ListCaptureDevices says why. The list is read afresh on
// every call, so a camera plugged in later is found.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "platform/capture/V4l2Device.h"
#include "platform/capture/V4l2Probe.h"

namespace platform::capture {

inline constexpr const char* kCaptureListVariable = "VEVIDADIDO_CAPTURE";

// The sources the user names, ":"-separated as in VEVIDADIDO_CAPTURE, in
// place of that variable's value from now on (a command-line option, say).
// Until this is called the variable's value is the list.
void SetNamedCaptureSources(std::string_view list);

enum class CaptureDriverKind { Y4mFile, PpmFolder, V4l2Device, PipeWire };

struct CaptureDriver {
    CaptureDriverKind kind;
    std::string path;
    // What capGetDriverDescription would report: a name and a version.
    std::string description;
    std::string version;
};

// Where the list comes from; tests replace every part.
struct CaptureEnvironment {
    // The sources the user named (SetNamedCaptureSources, else the value of
    // VEVIDADIDO_CAPTURE), empty when none.
    std::string fileList;
    std::string deviceFolder = "/dev";
    // The calls that probe and open V4L2 devices; null: libv4l2's.
    V4l2Device* device = nullptr;
    // False: the named sources only, no video<N> of the device folder (which
    // still serves to find /dev/v4l/by-id names).
    bool scanDevices = true;
    // Whether the session's PipeWire cameras are listed (the process's
    // list does; a "pipewire:" entry is looked up either way).
    bool pipeWire = false;

    // VEVIDADIDO_CAPTURE, or the list SetNamedCaptureSources gave in its place.
    static CaptureEnvironment FromProcess();
};

// The non-empty entries of a ":"-separated list, in order; "pipewire:" and
// the name after it are one entry.
std::vector<std::string> SplitCaptureList(std::string_view list);

// The paths of the entries "video<N>" in `folder`, by N (whatever they are;
// nothing when the folder cannot be read).
std::vector<std::string> V4l2DeviceNodes(const std::string& folder);

// A driver of the list and, for a V4L2 device, what it says of itself.
struct CaptureDevice {
    CaptureDriver driver;
    std::string card;        // V4L2 and PipeWire: the camera's name
    std::string driverName;  // V4L2 only: the kernel driver, such as "uvcvideo"
    uint32_t driverVersion = 0;
    // V4L2 and PipeWire, when asked for: the camera's own formats.
    std::vector<CaptureFormat> formats;
    // What stays the same when the camera is unplugged and plugged in again,
    // under whatever node it comes back: its /dev/v4l/by-id name where one
    // links to it, else its bus info and card name. A recording's is its path.
    // A PipeWire camera's is "pipewire:" and its node name.
    std::string identity;
};

// A device or VEVIDADIDO_CAPTURE entry that is not in the list, and why.
struct LeftOutDevice {
    std::string path;
    CaptureProblem problem;
    std::string reason;  // in words, with what to do where the user can act
};

struct CaptureDeviceReport {
    std::vector<CaptureDevice> usable;  // usable[i] is driver i
    std::vector<LeftOutDevice> leftOut;
    // In a sandbox: why the camera portal gave no cameras (access refused,
    // no portal), when it did not.
    std::string portalProblem;
};

// The whole list with the devices left out, in list order. `withFormats`
// also asks every V4L2 device for its formats and frame sizes.
CaptureDeviceReport ListCaptureDevices(const CaptureEnvironment& env, bool withFormats = true);

// Driver `index` looked up afresh, as a window waiting for its camera does
// every second: the list without formats, built only as far as that driver,
// so the nodes after it are not opened. Driver `index`, when there is one,
// is the last of `usable`; the devices left out on the way are there too.
CaptureDeviceReport LookUpCaptureDevice(const CaptureEnvironment& env, int index);

// The device of the list (without formats) known as `identity`, looked up
// afresh under whatever node it is now; the list with only that device in
// `usable`, or none when it is not there.
CaptureDeviceReport FindCaptureDevice(const CaptureEnvironment& env, const std::string& identity);

// The path that names `device` whatever node it gets after a replug: its
// /dev/v4l/by-id link where it has one, else the path it was found at.
std::string StableDevicePath(const CaptureDevice& device, const CaptureEnvironment& env);

// The drivers alone, as ListCaptureDevices finds them (without formats).
std::vector<CaptureDriver> ListCaptureDrivers(const CaptureEnvironment& env);

// The description of driver `index`; nothing when there is no such driver.
std::optional<CaptureDriver> CaptureDriverAt(int index, const CaptureEnvironment& env);

// Opens a driver as a source; V4L2 devices get the frame size nearest to
// `wanted` and are opened through `device` (null: libv4l2), file sources
// keep their own size and tell `skipped` of the parts they pass over.
OpenResult OpenCaptureDriver(const CaptureDriver& driver, FrameSize wanted, V4l2Device* device = nullptr,
                             SkipNotice skipped = {});

// True for the drivers that play a recording (a file or a folder).
bool IsRecording(const CaptureDriver& driver);
OpenResult OpenCaptureDriver(int index, FrameSize wanted, const CaptureEnvironment& env);

}  // namespace platform::capture
