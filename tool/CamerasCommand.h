#pragma once
// vevidadido-tool cameras: the capture devices in the order the program
// numbers them (the VEVIDADIDO_CAPTURE entries, then /dev/video*), each
// with its number, node or path, and for a camera its card name, driver and
// own formats with their frame sizes; the one the program opens (number 0)
// is marked. Devices the program leaves out follow with "-" for a number
// and the reason. Without any device it says so and how to point
// VEVIDADIDO_CAPTURE at a recorded video. Names are written as the system
// gives them (UTF-8), unlike the training files' Windows-1251 labels.

#include <ostream>
#include <span>
#include <string>

#include "platform/capture/CaptureDrivers.h"
#include "tool/Exit.h"

namespace tool {

// Lists what `env` offers: a success, or a usage error for arguments.
Exit Cameras(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             const platform::capture::CaptureEnvironment& env);
// The same for the process's own environment.
Exit Cameras(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
