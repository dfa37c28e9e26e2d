#include "tool/FrameSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/capture/CaptureDrivers.h"
#include "platform/capture/PpmFolderSource.h"
#include "platform/capture/Y4m.h"

namespace tool {

namespace {

using namespace platform::capture;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One header line of at most kMaxY4mLine bytes; false at the end of the
// file or when the line runs on longer.
bool ReadHeaderLine(std::FILE* file, std::vector<uint8_t>& line) {
    line.clear();
    while (line.size() < kMaxY4mLine) {
        const int c = std::getc(file);
        if (c == EOF) return false;
        line.push_back(uint8_t(c));
        if (c == '\n') return true;
    }
    return false;
}

// Plays a picture folder once through, as the capture window would.
std::optional<int> CountPpmFrames(const std::string& path, std::string& error) {
    OpenResult opened = PpmFolderSource::Open(path);
    if (!opened) {
        error = opened.error;
        return std::nullopt;
    }
    auto& source = static_cast<PpmFolderSource&>(*opened.source);
    CaptureFrame frame;
    const int count = int(source.Files().size());
    for (int n = 0; n < count; ++n) {
        if (source.Grab(frame) != GrabStatus::Frame) {
            error = path + ": frame " + std::to_string(n + 1) + ": " + source.LastError();
            return std::nullopt;
        }
    }
    return count;
}

}  // namespace

std::optional<int> CountY4mFrames(const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<uint8_t> line;
    Y4mHeader header;
    if (!ReadHeaderLine(file.get(), line) || !ParseY4mHeader(line, header, error)) {
        error = path + ": not a YUV4MPEG2 stream" + (error.empty() ? "" : ": " + error);
        return std::nullopt;
    }
    int count = 0;
    for (;;) {
        const bool whole = ReadHeaderLine(file.get(), line);
        if (!whole && line.size() < kMaxY4mLine) return count;  // the end of the file
        size_t length = 0;
        if (!whole || !ParseY4mFrameHeader(line, length, error)) {
            error = path + ": frame " + std::to_string(count + 1) + " has a damaged header";
            return std::nullopt;
        }
        const long position = std::ftell(file.get());
        if (position < 0 || uint64_t(info.st_size) - uint64_t(position) < header.FrameBytes()) return count;
        std::fseek(file.get(), long(header.FrameBytes()), SEEK_CUR);
        ++count;
    }
}

std::optional<int> CountSourceFrames(const std::string& path, std::string& error) {
    if (path.find(':') != std::string::npos) {
        // The capture driver list separates its entries with ":".
        error = "the source path " + path + " holds a \":\"; rename it or link to it under another name";
        return std::nullopt;
    }
    CaptureEnvironment environment;
    environment.fileList = path;
    environment.deviceFolder.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = "cannot read the source " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const auto driver = CaptureDriverAt(0, environment);
    if (!driver) {
        error = "cannot read the source " + path + ": neither a file nor a folder";
        return std::nullopt;
    }
    if (driver->kind == CaptureDriverKind::PpmFolder) return CountPpmFrames(path, error);
    // The program's own reader must accept the file before we count in it.
    if (OpenResult opened = OpenCaptureDriver(*driver, {176, 144}); !opened) {
        error = opened.error;
        return std::nullopt;
    }
    return CountY4mFrames(path, error);
}

}  // namespace tool
