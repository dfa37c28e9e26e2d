/*
 * Prints a training file line by line, drawing each sample as a grid. Show reads the file, puts
 * any report on its form ahead of the lines and hands each line to ShowLine. That report also
 * decides the exit status, though the lines are printed either way.
 */
#include "tool/ShowCommand.h"

#include "tool/CommandLine.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"
#include "tool/Usage.h"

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
    // A wrong length only adds a remark; the rows are still drawn from the pattern as it is.
    if (sample->pattern.size() != kPatternLength)
        header += " (the pattern has " + std::to_string(sample->pattern.size()) + " characters, not " +
                  std::to_string(kPatternLength) + ")";
    WriteLine(out, header);
    for (const std::string& row : PatternRows(sample->pattern)) WriteLine(out, row);
}

}  // namespace

int Show(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto file = ReadTrainingFileArgument(args, "show", err);
    // The error here is the exit status itself, not a message.
    if (!file) return file.Error();
    const std::string form = OtherFormReport(*file);
    if (!form.empty())
        out << "the file is not in the program's form (Windows-1251 text, CR LF line ends); its lines as the "
               "program reads them follow:\n"
            << form << '\n';
    if (file->lines.empty()) WriteLine(out, "no lines");
    for (size_t n = 0; n < file->lines.size(); ++n) {
        // The blank line goes between entries, so none follows the last.
        if (n > 0) out << '\n';
        ShowLine(out, int(n + 1), file->lines[n]);
    }
    return form.empty() ? kExitOk : kExitConflict;
}

}  // namespace tool
