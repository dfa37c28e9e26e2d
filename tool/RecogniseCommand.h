#pragma once
// vevidadido-tool recognise FILE SOURCE [--threshold N] [--label TEXT]
// [--last N] [--changes]: plays a recorded capture source, or a camera
// live (LiveSource.h), through the program's preview, frame sampler and
// training store (HeadlessPipeline), the store loaded from FILE, and prints
// one line per frame: the frame number from 1, the 99-character pattern and
// the result text the window would show, in UTF-8. Each line is flushed as
// it is written, so a pipe sees it at once. --last N ends after frame N;
// --changes prints a frame only when its result text differs from the
// previous frame's (the first frame always). A camera runs until --last or
// until SIGINT or SIGTERM, which end the run with status 0; a camera that
// fails on the way is one line on standard error and status 1.

#include <ostream>
#include <span>
#include <string>

#include "tool/Exit.h"
#include "tool/LiveSource.h"

namespace tool {

Exit Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err, const LiveSettings& live);
// The same with the process's cameras, the 200 ms interval and real sleeps.
Exit Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
