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

#include <ostream>
#include <span>
#include <string>

namespace tool {

int Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
