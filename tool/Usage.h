#pragma once
// What the tool says about its own use: the help of all commands, the
// usage of one, the version, and the two kinds of failure line every
// command ends with.

#include <ostream>
#include <string_view>

namespace tool {

// The help of every command to `out`.
void WriteHelp(std::ostream& out);
// The usage of `command` alone to `out`; false when there is no such
// command.
bool WriteCommandHelp(std::ostream& out, std::string_view command);
// "vevidadido-tool <version>" to `out`.
void WriteVersion(std::ostream& out);

// "vevidadido-tool: <problem>" and a pointer to --help to `err`; returns
// kExitTrouble.
int UsageError(std::ostream& err, std::string_view problem);
// "vevidadido-tool: <problem>" to `err`; returns kExitTrouble.
int FileError(std::ostream& err, std::string_view problem);

}  // namespace tool
