#pragma once
// The tool's entry: picks the command and hands it the rest of the
// arguments. Every command is a function of its arguments and two output
// streams returning the exit status, so tests run them in-process. Help
// and the version are answered here, before any command runs: asking for
// them is a success (status 0).

#include <ostream>
#include <span>
#include <string>

namespace tool {

// `args` without the program's name. Returns the exit status.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
