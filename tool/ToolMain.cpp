/*
 * Dispatches one command line: the first argument picks the command, and the remaining ones go to
 * it untouched together with both streams. Help and version requests are answered before a command
 * function is reached. No arguments or an unknown name end in UsageError.
 */
#include "tool/ToolMain.h"

#include <algorithm>

#include "tool/CamerasCommand.h"
#include "tool/CheckCommand.h"
#include "tool/CommandLine.h"
#include "tool/LearnCommand.h"
#include "tool/RecogniseCommand.h"
#include "tool/ShowCommand.h"
#include "tool/Usage.h"

namespace tool {

namespace {

// "--help" or "-h" among the options, before any "--".
bool AsksForHelp(std::span<const std::string> args) {
    // What follows "--" is data: in `learn f -- -h x` the search ends at "--", so the -h stays a
    // label.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args[0];
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        WriteHelp(out);
        return kExitOk;
    }
    if (command == "--version") {
        WriteVersion(out);
        return kExitOk;
    }
    // WriteCommandHelp returns false and writes nothing for an unknown name, so `foo --help` falls
    // through to the unknown command error.
    if (AsksForHelp(rest) && WriteCommandHelp(out, command)) return kExitOk;
    if (command == "show") return Show(rest, out, err);
    if (command == "check") return Check(rest, out, err);
    if (command == "recognise" || command == "recognize") return Recognise(rest, out, err);
    if (command == "learn") return Learn(rest, out, err);
    if (command == "cameras") return Cameras(rest, out, err);
    return UsageError(err, "unknown command " + command);
}

}  // namespace tool
