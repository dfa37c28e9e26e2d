#pragma once
// The cameras PipeWire offers: its nodes of media class Video/Source with
// media role Camera, and the formats (raw, Motion JPEG) and frame sizes
// each offers.
//
// A camera is known by its node.name: the provider makes it from what the
// camera is and where it is plugged (the V4L2 and libcamera monitors build
// it from the device's by-path name or the sensor's id), so it stays when
// the camera is unplugged and plugged in again, while the node's id,
// object.serial and its /dev/video<N> change.

#include <optional>
#include <string>
#include <vector>

#include "platform/capture/FrameSizeChoice.h"
#include "platform/capture/PipeWireFormat.h"

namespace platform::capture {

// The spelling of a PipeWire camera in VEVIDADIDO_CAPTURE, --camera and the
// tool: "pipewire:" and its node.name.
inline constexpr std::string_view kPipeWirePrefix = "pipewire:";

struct PipeWireCameraFormat {
    PixelLayout layout;
    std::vector<FrameSizeRange> sizes;
};

struct PipeWireCamera {
    uint32_t id = 0;                            // the node's id in this connection
    std::string serial;                         // object.serial: names it to a stream
    std::string name;                           // node.name: what survives a replug
    std::string description;                    // node.description (or node.nick, or the name)
    std::string devicePath;                     // the V4L2 device node it stands for, if any
    std::vector<PipeWireCameraFormat> formats;  // the formats we convert
    std::vector<std::string> otherFormats;      // the ones we do not, by name
};

// The cameras of the session's daemon, in the order of their node ids.
// Fails, saying why, when there is no daemon or it does not answer in time.
Result<std::vector<PipeWireCamera>> ListPipeWireCameras();

// The sizes a camera offers in any format we convert.
std::vector<FrameSizeRange> ConvertibleSizes(const PipeWireCamera& camera);

}  // namespace platform::capture
