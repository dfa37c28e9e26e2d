#pragma once
// A training file read the way the program reads "Vevidadido.dat": by the
// program's own string list element, so the line rules are the program's
// (a line ends at CR, with or without LF after it; a lone LF is part of the
// line; a NUL cuts a line or, at a line's start, the file). Lines stay
// Windows-1251 bytes. A sample is a line with "=": the label before the
// first "=", the pattern after it, exactly as the training store splits it.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/TrainingFileForm.h"
#include "platform/os/Result.h"
#include "tool/PatternScore.h"

namespace tool {

struct Sample {
    int line = 0;  // 1-based line number
    std::string text;
    std::string label;
    std::string pattern;
};

struct TrainingFile {
    std::string path;
    std::vector<std::string> lines;
    std::vector<Sample> samples;  // the lines that hold "=", in file order
    app::TrainingFileForm form;   // its bytes against the program's form
};

// "cannot <doing> the training file <path>: <reason>": every failure to
// reach a training file, worded once.
std::string TrainingFileFailure(std::string_view doing, const std::string& path, std::string_view reason);

// Whether `path` can be read as a training file; when it cannot (missing,
// a folder, not readable) the failure says why, as a message for the user.
platform::Result<void> CheckTrainingFile(const std::string& path);

// Whether the tool may load `path` into the training store and, when
// `save`, save the store back over it; when it may not, the failure says
// why, as a message for the user. A missing file counts as empty, and may be created when its
// folder takes new files. An existing one must be readable, writable in
// place when saved (as the program's save requires), text (a NUL makes
// the program drop what follows it, so a save would lose that text), and
// in the program's own form: lines appended in that form to a file in
// another (LF line ends, a byte-order mark, UTF-8) would mix two forms, so
// the failure says how to convert it.
platform::Result<void> CheckTrainingFileUpdate(const std::string& path, bool save);

// Reads the file; it fails, saying why, when the file cannot be read.
platform::Result<TrainingFile> ReadTrainingFile(const std::string& path);

// The training file that `command`, which takes one, is given in `args`,
// read. When the command ends here (a wrong command line, a file it cannot
// read or that is not text) the message has gone to `err`, and the failure
// is the exit status.
platform::Result<TrainingFile, int> ReadTrainingFileArgument(std::span<const std::string> args,
                                                             std::string_view command, std::ostream& err);

// For a file in another form than the program's: its findings, each on a
// line of its own after two spaces, and the command that converts it, as
// UTF-8 text ending with a line break; nothing for the program's form.
std::string OtherFormReport(const TrainingFile& file);

// The sample of a line, or nothing when the line holds no "=".
std::optional<Sample> SplitSample(int line, std::string_view text);

}  // namespace tool
