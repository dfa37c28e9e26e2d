#pragma once
// The tool's command line: positional arguments, options with a value
// ("--threshold 400" or "--threshold=400"), switches without one
// ("--dry-run"), and "--" to end the options (help is the entry's). Every command parses
// its own arguments with it.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Result.h"

namespace tool {

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitConflict = 1;  // check found conflicting labels
inline constexpr int kExitFailed = 1;    // a camera failed, or learn was stopped, part way
inline constexpr int kExitTrouble = 2;   // a file could not be read, or a usage error

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;  // name with its dashes
    std::set<std::string, std::less<>> switches;              // name with its dashes
    std::string optionAfterEnd;                               // the first argument after "--" that starts with "-"

    bool Has(std::string_view name) const { return switches.contains(name); }
};

// Splits `args`. `valued` lists the options the command takes with a value,
// `switches` those it takes without one; any other option is an error.
platform::Result<CommandLine> ParseCommandLine(std::span<const std::string> args,
                                               std::span<const std::string_view> valued,
                                               std::span<const std::string_view> switches = {});

// `problem` with the positional arguments, and when an option came after
// "--", that it was taken as an argument.
std::string ArgumentsProblem(const CommandLine& line, std::string_view problem);

// A whole decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(std::string_view text, int low, int high);

// The value of the option `name` as a number within [low, high]; `fallback`
// when the option is not given. It fails with "the <what> must be a whole
// number from <low> to <high>, not <text>" when its value is not such a
// number.
platform::Result<int> NumberOption(const CommandLine& line, std::string_view name, std::string_view what, int low,
                                   int high, int fallback);

}  // namespace tool
