#pragma once
// vevidadido-tool show FILE: every line of a training file in file order,
// with its line number; a sample as its label and its 11 x 9 grid ("#"
// dark, "." light), a line without "=" as such.

#include <ostream>
#include <span>
#include <string>

#include "tool/Exit.h"

namespace tool {

Exit Show(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
