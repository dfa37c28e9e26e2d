/*
 * Decides whether a training file may be read or updated, and reads it into lines and samples.
 * ReadTrainingFile serves the reading commands and takes a file in whatever form it is, recording
 * that form for the caller. CheckTrainingFileUpdate is stricter: it goes from the path's existence
 * through its permissions to its bytes, and refuses a form other than the program's. Both pass
 * through CheckTrainingFile and word their access failures with TrainingFileFailure.
 */
#include "tool/TrainingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "runtime/qxStrList.h"
#include "tool/CommandLine.h"
#include "tool/Usage.h"

namespace tool {

using platform::Failure;
using platform::Result;

namespace {

// Why the bytes of an existing file may not be learnt into, or nothing.
Result<void> CheckForm(const std::string& path, const app::TrainingFileForm& form) {
    // Settled before the form, because the conversion advice below is for text only.
    if (!form.IsText()) return Failure{path + " is not a training file: " + app::NotTextReason(form)};
    if (form.InProgramForm()) return {};
    // The report uses just the path and the form, so the lines and samples can stay empty.
    TrainingFile file;
    file.path = path;
    file.form = form;
    return Failure{"the training file " + path +
                   " is in another form than the program's (Windows-1251 text, CR LF line ends), and learn would "
                   "add lines in the program's form to it:\n" +
                   OtherFormReport(file) + "then check " + path + ".new and put it in the place of " + path};
}

}  // namespace

std::string TrainingFileFailure(std::string_view doing, const std::string& path, std::string_view reason) {
    return "cannot " + std::string(doing) + " the training file " + path + ": " + std::string(reason);
}

platform::Result<void> CheckTrainingFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failure{TrainingFileFailure("read", path, std::strerror(errno))};
    // Opening a folder for reading succeeds, so the open below would not turn it away.
    if (S_ISDIR(info.st_mode)) return Failure{TrainingFileFailure("read", path, "it is a folder")};
    // Not blocking: a named pipe without a writer must not stop the tool.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The open is only a probe; callers read the content afterwards through the path.
    if (fd < 0) return Failure{TrainingFileFailure("read", path, std::strerror(errno))};
    ::close(fd);
    return {};
}

platform::Result<void> CheckTrainingFileUpdate(const std::string& path, bool save) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a missing file may go on; another failure, such as a folder that may not be
        // searched, is reported.
        if (errno != ENOENT) return Failure{TrainingFileFailure("read", path, std::strerror(errno))};
        // Without a save nothing is created, so the folder does not matter.
        if (!save) return {};
        // A new directory entry needs both write and search permission on the folder. When the
        // folder itself is missing, this fails too and its error goes into the message.
        if (::access(platform::FolderOf(path).c_str(), W_OK | X_OK) != 0)
            return Failure{TrainingFileFailure("create", path, std::strerror(errno))};
        return {};
    }
    // A device or a pipe is no training file, and a save would put a
    // regular file in its place.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return Failure{TrainingFileFailure("use", path, "it is not a regular file")};
    // Folders were let through above so that this call refuses them with the same words as for
    // reading.
    if (Result<void> readable = CheckTrainingFile(path); !readable) return readable;
    if (save) {
        // Probed as the program's save probes it: opened for writing, not cut.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return Failure{TrainingFileFailure("write", path, std::strerror(errno))};
        ::close(fd);
    }
    const auto content = platform::ReadWholeFile(path);
    if (!content) return Failure{TrainingFileFailure("read", path, std::strerror(content.Error()))};
    // The form is judged with or without a save, so a run that will not save is refused the same
    // files.
    return CheckForm(path, app::ExamineTrainingFile(*content));
}

Result<TrainingFile> ReadTrainingFile(const std::string& path) {
    if (Result<void> readable = CheckTrainingFile(path); !readable) return Failure{readable.Error()};
    const auto content = platform::ReadWholeFile(path);
    if (!content) return Failure{TrainingFileFailure("read", path, std::strerror(content.Error()))};
    // The lines by the rule the store's string list loads its file with.
    TrainingFile file;
    file.path = path;
    file.form = app::ExamineTrainingFile(*content);
    for (const AnsiString& line : TQXStrList::SplitLines(*content)) {
        file.lines.push_back(line.Str());
        // The size after the push is the 1-based number of the line just added. Lines without "="
        // count too: after one such line, a sample on the next line gets number 2.
        if (auto sample = SplitSample(int(file.lines.size()), file.lines.back())) file.samples.push_back(*sample);
    }
    return file;
}

Result<TrainingFile, int> ReadTrainingFileArgument(std::span<const std::string> args, std::string_view command,
                                                   std::ostream& err) {
    const auto line = ParseCommandLine(args, {});
    if (!line) return Failure{UsageError(err, line.Error())};
    if (line->positional.size() != 1)
        return Failure{UsageError(err, ArgumentsProblem(*line, std::string(command) + " takes one training file"))};
    auto file = ReadTrainingFile(line->positional[0]);
    if (!file) return Failure{FileError(err, file.Error())};
    // ReadTrainingFile also returns files that are not text, so they are stopped here. Text in
    // another form passes, and OtherFormReport can describe it.
    if (!file->form.IsText())
        return Failure{FileError(err, file->path + " is not a training file: " + app::NotTextReason(file->form))};
    // `*file` is an lvalue inside the Result; moving it hands over the lines and samples without
    // copying them.
    return std::move(*file);
}

std::string OtherFormReport(const TrainingFile& file) {
    if (file.form.InProgramForm()) return {};
    std::string report;
    // The findings are Windows-1251 and the report is UTF-8, so each is converted as it is added.
    for (const std::string& finding : app::OtherFormFindings(file.form))
        report += "  " + platform::cp1251::ToUtf8(finding) + "\n";
    return report + "to convert it: " + app::ConversionCommand(file.form, file.path) + "\n";
}

std::optional<Sample> SplitSample(int line, std::string_view text) {
    // "A=0=1" gives the label "A" and the pattern "0=1"; "=01" gives an empty label, which still
    // makes a sample.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Sample{line, std::string(text), std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

}  // namespace tool
