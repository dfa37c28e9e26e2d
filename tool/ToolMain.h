#pragma once
// The tool's entry: picks the command and hands it the rest of the
// arguments. Every command is a function of its arguments and two output
// streams returning the exit status, so tests run them in-process.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tool {

// `args` without the program's name. Returns the exit status.
int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The help text to `out`; returns kExitOk.
int WriteHelp(std::ostream& out);
// "vevidadido-tool: <problem>" and a pointer to --help to `err`; returns
// kExitTrouble.
int UsageError(std::ostream& err, std::string_view problem);
// "vevidadido-tool: <problem>" to `err`; returns kExitTrouble.
int FileError(std::ostream& err, std::string_view problem);

}  // namespace tool
