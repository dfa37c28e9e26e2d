/*
 * Sorts a command's arguments into positionals, options with values and switches, and turns option
 * text into checked numbers. ParseCommandLine() goes through the words once from left to right and
 * stops at the first error. NumberOption() then looks a value up in the finished CommandLine and
 * has ParseNumber() check it.
 */
#include "tool/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace tool {

namespace {

bool Takes(std::span<const std::string_view> valued, std::string_view name) {
    return std::find(valued.begin(), valued.end(), name) != valued.end();
}

}  // namespace

platform::Result<CommandLine> ParseCommandLine(std::span<const std::string> args,
                                               std::span<const std::string_view> valued,
                                               std::span<const std::string_view> switches) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty word and a lone "-" are too short to be options and count as positional.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            const std::string name = arg.substr(0, arg.find('='));
            // Remembers only the first known option after "--", for the hint in
            // ArgumentsProblem(); it is still stored as an argument below.
            if (optionsEnded && line.optionAfterEnd.empty() && (Takes(valued, name) || Takes(switches, name)))
                line.optionAfterEnd = name;
            line.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (Takes(switches, name)) {
                if (equals != std::string::npos) {
                    return platform::Failure{"the option " + name + " takes no value"};
                }
                line.switches.insert(name);
                continue;
            }
            if (!Takes(valued, name)) {
                return platform::Failure{"unknown option " + name};
            }
            if (equals != std::string::npos) {
                // "--threshold=" stores an empty value, and an option given twice keeps the last
                // one.
                line.options[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next word whatever it looks like, even one starting with "-", and
                // skips it in the loop.
                line.options[name] = args[++i];
            } else {
                return platform::Failure{"the option " + name + " needs a value"};
            }
        }
    }
    return line;
}

std::string ArgumentsProblem(const CommandLine& line, std::string_view problem) {
    std::string text(problem);
    if (!line.optionAfterEnd.empty())
        text += " (after \"--\" every word is an argument, " + line.optionAfterEnd + " too: put options before it)";
    return text;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars accepts neither leading spaces nor a plus sign and reports overflow. Requiring
    // `stop` to reach the end refuses "12a", which would otherwise pass as 12.
    if (text.empty() || failure != std::errc() || stop != end || value < low || value > high) return std::nullopt;
    return value;
}

platform::Result<int> NumberOption(const CommandLine& line, std::string_view name, std::string_view what, int low,
                                   int high, int fallback) {
    const auto found = line.options.find(name);
    // The fallback is returned as it is, without a check against low and high.
    if (found == line.options.end()) return fallback;
    const auto value = ParseNumber(found->second, low, high);
    if (!value)
        return platform::Failure{"the " + std::string(what) + " must be a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high) + ", not " + found->second};
    return *value;
}

}  // namespace tool
