#pragma once
// The tool's entry: picks the command and hands it the rest of the
// arguments. Every command is a function of its arguments and two output
// streams returning how it ended (Exit.h), so tests run them in-process.
// Help and the version are answered here, before any command runs: asking
// for them is a success.

#include <ostream>
#include <span>
#include <string>

#include "tool/Exit.h"

namespace tool {

// `args` without the program's name.
Exit RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
