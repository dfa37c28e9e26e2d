#include "tool/TrainingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/qxStrList.h"
#include "tool/EventScope.h"

namespace tool {

std::string TrainingFileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "cannot read the training file " + path + ": " + std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "cannot read the training file " + path + ": it is a folder";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot read the training file " + path + ": " + std::strerror(errno);
    ::close(fd);
    return {};
}

std::optional<TrainingFile> ReadTrainingFile(const std::string& path, std::string& error) {
    error = TrainingFileProblem(path);
    if (!error.empty()) return std::nullopt;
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

std::optional<Sample> SplitSample(int line, std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Sample{line, std::string(text), std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

}  // namespace tool
