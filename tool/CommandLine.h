#pragma once
// The tool's command line: positional arguments, options with a value
// ("--threshold 400" or "--threshold=400"), "--help", and "--" to end the
// options. Every command parses its own arguments with it.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitConflict = 1;  // check found conflicting labels
inline constexpr int kExitTrouble = 2;   // a file could not be read, or a usage error

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;  // name with its dashes
    bool help = false;
};

// Splits `args`. `valued` lists the options the command takes, each with a
// value; any other option is an error. Nothing on error, with `error` set.
std::optional<CommandLine> ParseCommandLine(std::span<const std::string> args, std::span<const std::string_view> valued,
                                            std::string& error);

// A whole decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(std::string_view text, int low, int high);

}  // namespace tool
