#include "platform/capture/Y4mFileSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform::capture {

namespace {

// Reads one line of at most kMaxY4mLine bytes including its newline into
// `line`. False at the end of the file or when the line is longer.
bool ReadLine(std::FILE* file, std::vector<uint8_t>& line) {
    line.clear();
    while (line.size() < kMaxY4mLine) {
        const int c = std::getc(file);
        if (c == EOF) {
            return false;
        }
        line.push_back(static_cast<uint8_t>(c));
        if (c == '\n') {
            return true;
        }
    }
    return false;
}

}  // namespace

OpenResult Y4mFileSource::Open(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Failure{"cannot open " + path + ": " + std::strerror(errno)};
    }
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Failure{path + " is not a regular file"};
    }
    std::vector<uint8_t> line;
    ReadLine(file.get(), line);
    const Result<Y4mHeader> parsed = ParseY4mHeader(line);
    if (!parsed) {
        return Failure{path + ": " + parsed.Error()};
    }
    const Y4mHeader& header = *parsed;
    // Checking the length first means a lying header allocates nothing.
    const uint64_t needed = header.length + 6 + header.FrameBytes();
    if (static_cast<uint64_t>(info.st_size) < needed) {
        return Failure{path + ": the file does not hold a complete frame"};
    }
    std::unique_ptr<Y4mFileSource> source(new Y4mFileSource(std::move(file), header));
    if (source->ReadFrame() != Read::Frame || !source->Rewind()) {
        return Failure{path + ": the first frame is damaged"};
    }
    return OpenResult(std::move(source));
}

Y4mFileSource::Y4mFileSource(std::unique_ptr<std::FILE, FileCloser> file, const Y4mHeader& header)
    : file_(std::move(file)), header_(header), samples_(header.FrameBytes()) {}

Result<Y4mFileSource::Read> Y4mFileSource::ReadFrame() {
    if (!ReadLine(file_.get(), line_)) {
        // A header cut off by the end of the file ends the stream; one that
        // runs on past any sensible length is damage.
        if (line_.size() < kMaxY4mLine) return Read::End;
        return Failure{"damaged frame header"};
    }
    if (!ParseY4mFrameHeader(line_)) {
        return Failure{"damaged frame header"};
    }
    if (std::fread(samples_.data(), 1, samples_.size(), file_.get()) != samples_.size()) {
        if (std::ferror(file_.get())) return Failure{"damaged frame header"};
        return Read::End;
    }
    return Read::Frame;
}

bool Y4mFileSource::Rewind() {
    std::clearerr(file_.get());
    return std::fseek(file_.get(), static_cast<long>(header_.length), SEEK_SET) == 0;
}

GrabResult Y4mFileSource::Grab(CaptureFrame& frame) {
    Result<Read> read = ReadFrame();
    if (read == Read::End) {
        if (!Rewind()) return Failure{"damaged frame header"};
        read = ReadFrame();
        if (read == Read::End) return Failure{"the file no longer holds a complete frame"};
    }
    if (!read) return Failure{read.Error()};
    ConvertY4mFrame(header_, samples_, frame);
    return GrabOutcome::Frame;
}

}  // namespace platform::capture
