/*
 * Judges a training file and writes the findings as text. Check() reads the file once and hands
 * the same TrainingFile to each Write function in turn: summary, duplicates, conflicts, notes and
 * the leave-one-out run. Findings go to `out`, while errors and the progress count go to `err`, so
 * redirected results stay free of progress text. Conflicts or a file in another form make the exit
 * status kExitConflict; duplicates, notes and wrongly recognised samples do not change it.
 */
#include "tool/CheckCommand.h"

#include <unistd.h>

#include "tool/CheckProgress.h"
#include "tool/CommandLine.h"
#include "tool/ConfusionTable.h"
#include "tool/LeaveOneOut.h"
#include "tool/SampleGroups.h"
#include "tool/ToolText.h"
#include "tool/Usage.h"

namespace tool {

namespace {

std::string Plural(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void WriteSummary(std::ostream& out, const TrainingFile& file) {
    // What is left after the samples are the lines that gave none: 10 lines with 8 samples leave
    // 2.
    const size_t others = file.lines.size() - file.samples.size();
    std::string summary =
        Plural(file.lines.size(), "line", "lines") + ": " + Plural(file.samples.size(), "sample", "samples");
    if (others > 0) summary += ", " + Plural(others, "line", "lines") + " without \"=\" (not used in recognition)";
    WriteLine(out, summary);
    WriteLine(out, "samples per label:");
    for (const LabelCount& count : CountLabels(file.samples))
        WriteLine(out, "  " + Quoted(count.label) + " " + std::to_string(count.count));
}

void WriteDuplicates(std::ostream& out, const TrainingFile& file) {
    const auto duplicates = FindDuplicates(file.samples);
    WriteLine(out, std::string("exact duplicates:") + (duplicates.empty() ? " none" : ""));
    for (const std::vector<int>& lines : duplicates) {
        std::string text = "  lines";
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : " ") + std::to_string(lines[i]);
        // Line numbers count from 1 and the vector from 0, hence the - 1. The line already gave a
        // sample when the file was read, which is why the result is used without a check. The
        // first line's label stands for the whole group.
        const auto sample = SplitSample(lines[0], file.lines[size_t(lines[0] - 1)]);
        WriteLine(out, text + " (" + Quoted(sample->label) + ")");
    }
}

// Returns true when there are conflicts.
bool WriteConflicts(std::ostream& out, const TrainingFile& file) {
    const auto conflicts = FindConflicts(file.samples);
    WriteLine(out,
              std::string("conflicting labels (identical or inverse patterns):") + (conflicts.empty() ? " none" : ""));
    for (const auto& group : conflicts) {
        std::string text = " ";
        for (size_t i = 0; i < group.size(); ++i) {
            text += (i ? ", line " : " line ") + std::to_string(group[i].sample->line) + " " +
                    Quoted(group[i].sample->label);
            if (group[i].inverse) text += " (inverse)";
        }
        WriteLine(out, text);
    }
    // Check() turns this answer into the exit status, so it has to agree with what was printed.
    return !conflicts.empty();
}

void WriteNotes(std::ostream& out, const TrainingFile& file) {
    const auto notes = FileNotes(file);
    if (notes.empty()) return;
    WriteLine(out, "notes:");
    for (const std::string& note : notes) WriteLine(out, "  " + note);
}

void WriteLeaveOneOut(std::ostream& out, const TrainingFile& file, LeaveOneOutProgress& progress) {
    // The whole run happens in this call, with `progress` told along the way; nothing of this
    // section is written before it ends.
    const auto results = RunLeaveOneOut(file, &progress);
    WriteLine(out, std::string("leave-one-out (each sample recognised against all the others):") +
                       (results.empty() ? " no samples" : ""));
    // Leaves before the percentage and the table, which need at least one sample.
    if (results.empty()) return;
    int own = 0;
    for (const LeaveOneOutResult& result : results) own += result.OwnLabel() ? 1 : 0;
    // Picks the verb for the sentence: "1 of 1 sample gets its own label", but "7 of 8 samples get
    // their own label".
    const bool one = results.size() == 1;
    WriteLine(out, "  " + std::to_string(own) + " of " + Plural(results.size(), "sample", "samples") +
                       (one ? " gets its" : " get their") + " own label (" + Percent(own, int(results.size())) + ")");
    // Lists only the samples that missed their own label; the table after it counts them all.
    for (const LeaveOneOutResult& result : results)
        if (!result.OwnLabel())
            WriteLine(out, "  line " + std::to_string(result.sample->line) + " " + Quoted(result.sample->label) + ": " +
                               result.resultText);
    WriteLine(out, "confusion (rows: the sample's label, columns: recognised as):");
    ConfusionTable(results).Write(out);
}

}  // namespace

int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool terminal) {
    const auto file = ReadTrainingFileArgument(args, "check", err);
    // On failure the error value is itself the exit status.
    if (!file) return file.Error();
    // A file in another form is said first: the rest is how the program
    // reads it.
    const std::string form = OtherFormReport(*file);
    if (!form.empty()) out << "the file is not in the program's form (Windows-1251 text, CR LF line ends):\n" << form;
    WriteSummary(out, *file);
    WriteDuplicates(out, *file);
    const bool conflicts = WriteConflicts(out, *file);
    WriteNotes(out, *file);
    // Made just before the run because its constructor reads the clock: the quiet time counts from
    // here, not from the start of the command.
    CheckProgress progress(err, terminal);
    WriteLeaveOneOut(out, *file, progress);
    return conflicts || !form.empty() ? kExitConflict : kExitOk;
}

int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Asks about standard error, not standard output, since that is where the progress goes.
    return Check(args, out, err, ::isatty(STDERR_FILENO) != 0);
}

}  // namespace tool
