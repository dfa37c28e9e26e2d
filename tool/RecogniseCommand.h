#pragma once
// vevidadido-tool recognise FILE SOURCE [--threshold N] [--label TEXT]:
// plays a recorded capture source through the program's preview, frame
// sampler and training store (HeadlessPipeline), the store loaded from FILE,
// and prints one line per frame: the frame number from 1, the 99-character
// pattern and the result text the window would show, in UTF-8.

#include <ostream>
#include <span>
#include <string>

namespace tool {

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
