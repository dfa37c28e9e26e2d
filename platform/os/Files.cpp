#include "platform/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/os/Paths.h"

namespace platform {

namespace {

// The system's error number of the call that just failed (EIO where it is 0),
// read before anything else can change it.
Failure<int> LastError() { return Failure{errno ? errno : EIO}; }

// Descriptors are closed on every path out, so a failed step leaks nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now: a write error may only show here.
    Result<void, int> Close() {
        if (::close(std::exchange(fd_, -1)) != 0) return LastError();
        return {};
    }

private:
    int fd_;
};

Result<void, int> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return {};
}

// The file that a save replaces: the target of a symbolic link, so that the
// link itself stays in place as it would with a write through it.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A fresh file beside the one it will replace, open for writing.
struct TemporaryFile {
    FileDescriptor file;
    std::string name;
};

// Creates the temporary file exclusively with the default permissions (0666
// less the process's umask).
Result<TemporaryFile, int> CreateTemporary(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);  // the whole name when it has no "/"
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TemporaryFile{FileDescriptor(fd), std::move(name)};
        if (errno != EEXIST) return LastError();
    }
    return Failure{EEXIST};
}

// Whether an existing file could be opened for writing where it is. A file
// that could not be written in place (read-only, a folder) is refused just
// the same, although the rename would only need the folder's permission.
Result<void, int> WritableOrAbsent(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return LastError();
    }
    FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!probe.Valid()) return LastError();
    return {};
}

// Flushes the folder entry of a rename. A failure here cannot be undone (the
// new file is already in place), so it is not reported.
void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

// Writes, flushes and closes the temporary file.
Result<void, int> FillTemporary(FileDescriptor& file, const std::string& target, std::string_view bytes) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(file.Get(), old.st_mode & 07777);
    if (auto written = WriteAll(file.Get(), bytes); !written) return written;
    if (::fsync(file.Get()) != 0) return LastError();
    return file.Close();
}

// The steps of WriteWholeFileAtomic after `target` (resolved) was found
// writable or absent; a failure holds errno of the step that failed.
Result<void, int> ReplaceAtomically(const std::string& target, std::string_view bytes) {
    auto temporary = CreateTemporary(target);
    if (!temporary) return Failure{temporary.Error()};
    auto filled = FillTemporary(temporary->file, target, bytes);
    if (filled && ::rename(temporary->name.c_str(), target.c_str()) != 0) filled = LastError();
    if (!filled) {
        ::unlink(temporary->name.c_str());
        return filled;
    }
    SyncFolder(FolderOf(target));
    return {};
}

// The file a save of `path` replaces, when it may be replaced.
Result<std::string, int> ReplaceableTarget(std::string_view path) {
    if (path.empty()) return Failure{ENOENT};
    std::string target = ResolveTarget(std::string(path));
    if (auto writable = WritableOrAbsent(target); !writable) return Failure{writable.Error()};
    return target;
}

}  // namespace

bool FileExists(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

Result<std::string, int> ReadWholeFile(std::string_view path) {
    // Not blocking: a named pipe without a writer reads as empty instead of
    // stopping the program.
    FileDescriptor file(::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid()) return LastError();
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        content.append(buffer, std::size_t(n));
    }
    return content;
}

Result<void, int> WriteWholeFileAtomic(std::string_view path, std::string_view bytes) {
    const auto target = ReplaceableTarget(path);
    if (!target) return Failure{target.Error()};
    return ReplaceAtomically(*target, bytes);
}

Result<void, int> ReplaceFileKeepingBackup(std::string_view path, std::string_view bytes) {
    const auto target = ReplaceableTarget(path);
    if (!target) return Failure{target.Error()};
    const auto old = ReadWholeFile(*target);
    if (!old && old.Error() != ENOENT) return Failure{old.Error()};
    // The backup is in place, whole and flushed, before the file is replaced.
    if (old && !old->empty() && *old != bytes) {
        if (auto kept = WriteWholeFileAtomic(std::string(path) + ".bak", *old); !kept) return kept;
    }
    return ReplaceAtomically(*target, bytes);
}

}  // namespace platform
