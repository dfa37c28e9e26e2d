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
using platform::Failure;
using platform::Result;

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
Result<int> CountPpmFrames(const std::string& path) {
    OpenResult opened = PpmFolderSource::Open(path);
    if (!opened) {
        return Failure{opened.Error()};
    }
    auto& source = static_cast<PpmFolderSource&>(**opened);
    CaptureFrame frame;
    const int count = int(source.Files().size());
    for (int n = 0; n < count; ++n) {
        if (const GrabResult grabbed = source.Grab(frame); grabbed != GrabOutcome::Frame) {
            return Failure{path + ": frame " + std::to_string(n + 1) + ": " + grabbed.Error()};
        }
    }
    return count;
}

}  // namespace

Result<int> CountY4mFrames(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0) {
        return Failure{"cannot read " + path + ": " + std::strerror(errno)};
    }
    std::vector<uint8_t> line;
    if (!ReadHeaderLine(file.get(), line)) {
        return Failure{path + ": not a YUV4MPEG2 stream"};
    }
    const Result<Y4mHeader> parsed = ParseY4mHeader(line);
    if (!parsed) {
        return Failure{path + ": not a YUV4MPEG2 stream: " + parsed.Error()};
    }
    const Y4mHeader& header = *parsed;
    int count = 0;
    for (;;) {
        const bool whole = ReadHeaderLine(file.get(), line);
        if (!whole && line.size() < kMaxY4mLine) return count;  // the end of the file
        if (!whole || !ParseY4mFrameHeader(line)) {
            return Failure{path + ": frame " + std::to_string(count + 1) + " has a damaged header"};
        }
        const long position = std::ftell(file.get());
        if (position < 0 || uint64_t(info.st_size) - uint64_t(position) < header.FrameBytes()) return count;
        std::fseek(file.get(), long(header.FrameBytes()), SEEK_CUR);
        ++count;
    }
}

Result<int> CountSourceFrames(const std::string& path) {
    if (path.find(':') != std::string::npos) {
        // The capture driver list separates its entries with ":".
        return Failure{"the source path " + path + " holds a \":\"; rename it or link to it under another name"};
    }
    CaptureEnvironment environment;
    environment.fileList = path;
    environment.deviceFolder.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Failure{"cannot read the source " + path + ": " + std::strerror(errno)};
    }
    const auto driver = CaptureDriverAt(0, environment);
    if (!driver) {
        return Failure{"cannot read the source " + path + ": neither a file nor a folder"};
    }
    if (driver->kind == CaptureDriverKind::PpmFolder) return CountPpmFrames(path);
    // The program's own reader must accept the file before we count in it.
    if (OpenResult opened = OpenCaptureDriver(*driver, {176, 144}); !opened) {
        return Failure{opened.Error()};
    }
    return CountY4mFrames(path);
}

}  // namespace tool
