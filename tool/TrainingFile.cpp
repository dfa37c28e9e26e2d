#include "tool/TrainingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "runtime/qxStrList.h"
#include "tool/CommandLine.h"
#include "tool/EventScope.h"
#include "tool/ToolMain.h"

namespace tool {

using platform::Failure;
using platform::Result;

platform::Result<void> CheckTrainingFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Failure{"cannot read the training file " + path + ": " + std::strerror(errno)};
    if (S_ISDIR(info.st_mode)) return Failure{"cannot read the training file " + path + ": it is a folder"};
    // Not blocking: a named pipe without a writer must not stop the tool.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure{"cannot read the training file " + path + ": " + std::strerror(errno)};
    ::close(fd);
    return {};
}

platform::Result<void> CheckTrainingFileUpdate(const std::string& path, bool save) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return Failure{"cannot read the training file " + path + ": " + std::strerror(errno)};
        if (!save) return {};
        if (::access(platform::FolderOf(path).c_str(), W_OK | X_OK) != 0)
            return Failure{"cannot create the training file " + path + ": " + std::strerror(errno)};
        return {};
    }
    // A device or a pipe is no training file, and a save would put a
    // regular file in its place.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return Failure{"cannot use the training file " + path + ": it is not a regular file"};
    if (Result<void> readable = CheckTrainingFile(path); !readable) return readable;
    if (save) {
        // Probed as the program's save probes it: opened for writing, not cut.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return Failure{"cannot write the training file " + path + ": " + std::strerror(errno)};
        ::close(fd);
    }
    const auto content = platform::ReadWholeFile(path);
    if (!content) return Failure{"cannot read the training file " + path + ": " + std::strerror(content.Error())};
    if (const size_t nul = content->find('\0'); nul != std::string::npos)
        return Failure{"the training file " + path + " holds a NUL byte (byte " + std::to_string(nul + 1) +
                       "); the program drops what follows it, so a save would lose text"};
    return {};
}

Result<TrainingFile> ReadTrainingFile(const std::string& path) {
    if (Result<void> readable = CheckTrainingFile(path); !readable) return Failure{readable.Error()};
    // The store loads its file through a string list's Load point; so do we.
    TQXStrList list;
    list.SetFileName(AnsiString(path));
    {
        EventScope events;
        TData unused;
        Fire(MakeLink<&TQXStrList::Load>(4, &list), unused);
    }
    TrainingFile file;
    for (const AnsiString& line : list.Lines()) {
        file.lines.push_back(line.Str());
        if (auto sample = SplitSample(int(file.lines.size()), file.lines.back())) file.samples.push_back(*sample);
    }
    return file;
}

Result<TrainingFile, int> ReadTrainingFileArgument(std::span<const std::string> args, std::string_view command,
                                                   std::ostream& out, std::ostream& err) {
    const auto line = ParseCommandLine(args, {});
    if (!line) return Failure{UsageError(err, line.Error())};
    if (line->help) return Failure{WriteHelp(out)};
    if (line->positional.size() != 1)
        return Failure{UsageError(err, std::string(command) + " takes one training file")};
    auto file = ReadTrainingFile(line->positional[0]);
    if (!file) return Failure{FileError(err, file.Error())};
    return std::move(*file);
}

std::optional<Sample> SplitSample(int line, std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Sample{line, std::string(text), std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

}  // namespace tool
