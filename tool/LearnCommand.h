#pragma once
// vevidadido-tool learn FILE LABEL SOURCE [--threshold N] [--every K]
// [--first A] [--last B] [--dry-run]: teaches the training store from a
// recording. The frames of SOURCE play through the program's preview and
// frame sampler (HeadlessPipeline) with LABEL in the label box; each chosen
// frame is first recognised, then stored the way "Запомнить" stores the
// next frame, in a store loaded from FILE, and FILE is saved as the window
// saves it. Prints per frame the frame number, the pattern and the result
// the frame got before it was stored, then a summary; --dry-run writes
// nothing. Any error leaves FILE as it was.
//
// From a camera (LiveSource.h) it records --last N frames live
// (hold-to-record), telling on standard error when it starts and how many
// frames are left (RecordingProgress), and saves FILE only after the last
// one: a camera that fails on the way, or SIGINT or SIGTERM, ends it with
// status 1 and FILE as it was.

#include <ostream>
#include <span>
#include <string>

#include "tool/Exit.h"
#include "tool/LiveSource.h"

namespace tool {

Exit Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err, const LiveSettings& live);
// The same with the process's cameras, the 200 ms interval and real sleeps.
Exit Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
