#include "tool/ShowCommand.h"

#include "tool/CommandLine.h"
#include "tool/ToolMain.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"

namespace tool {

namespace {

void ShowLine(std::ostream& out, int number, const std::string& text) {
    const std::string where = "line " + std::to_string(number);
    const auto sample = SplitSample(number, text);
    if (!sample) {
        WriteLine(out, where + ": no \"=\", not a sample: " + Quoted(text));
        return;
    }
    std::string header = where + ": " + Quoted(sample->label);
    if (sample->pattern.size() != kPatternLength)
        header += " (the pattern has " + std::to_string(sample->pattern.size()) + " characters, not 99)";
    WriteLine(out, header);
    for (const std::string& row : PatternRows(sample->pattern)) WriteLine(out, row);
}

}  // namespace

int Show(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto file = ReadTrainingFileArgument(args, "show", out, err);
    if (!file) return file.Error();
    if (file->lines.empty()) WriteLine(out, "no lines");
    for (size_t n = 0; n < file->lines.size(); ++n) {
        if (n > 0) out << '\n';
        ShowLine(out, int(n + 1), file->lines[n]);
    }
    return kExitOk;
}

}  // namespace tool
