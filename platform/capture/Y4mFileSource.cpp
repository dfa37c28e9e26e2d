#include "platform/capture/Y4mFileSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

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

OpenResult Y4mFileSource::Open(const std::string& path, SkipNotice skipped) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Failure{path + ": cannot be opened: " + std::strerror(errno)};
    }
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Failure{path + ": not a regular file"};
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
    std::unique_ptr<Y4mFileSource> source(new Y4mFileSource(std::move(file), path, header, std::move(skipped)));
    // One good frame anywhere will do; the damaged ones before it are told
    // when the first grab passes them.
    Result<Read> read = Read::Damaged;
    while (read == Read::Damaged) read = source->ReadFrame();
    if (read != Read::Frame || !source->Rewind()) {
        return Failure{path + ": holds no whole frame the program reads"};
    }
    return OpenResult(std::move(source));
}

Result<int> Y4mFileSource::CountFrames(const std::string& path, const SkipNotice& skipped) {
    OpenResult opened = Open(path, skipped);
    if (!opened) return Failure{opened.Error()};
    auto& source = static_cast<Y4mFileSource&>(**opened);
    int good = 0;
    for (;;) {
        const Result<Read> read = source.ReadFrame();
        if (!read) return Failure{read.Error()};
        switch (*read) {
        case Read::Frame: ++good; break;
        case Read::Damaged: source.TellSkipped(); break;
        case Read::End: return good;
        }
    }
}

Y4mFileSource::Y4mFileSource(std::unique_ptr<std::FILE, FileCloser> file, std::string path, const Y4mHeader& header,
                             SkipNotice skipped)
    : file_(std::move(file)),
      path_(std::move(path)),
      header_(header),
      skipped_(std::move(skipped)),
      samples_(header.FrameBytes()) {}

Result<Y4mFileSource::Read> Y4mFileSource::ReadFrame() {
    const long start = std::ftell(file_.get());
    const bool whole = ReadLine(file_.get(), line_);
    // A header cut off by the end of the file ends the stream.
    if (!whole && line_.size() < kMaxY4mLine) return Read::End;
    ++framesMet_;
    if (!whole || !ParseY4mFrameHeader(line_)) {
        SkipToNextFrameHeader(start);
        return Read::Damaged;
    }
    if (std::fread(samples_.data(), 1, samples_.size(), file_.get()) != samples_.size()) {
        if (std::ferror(file_.get())) return Failure{path_ + ": cannot be read: " + std::strerror(errno)};
        return Read::End;
    }
    return Read::Frame;
}

void Y4mFileSource::SkipToNextFrameHeader(long from) {
    constexpr std::string_view kFrame = "FRAME";
    std::FILE* file = file_.get();
    if (from < 0 || std::fseek(file, from + 1, SEEK_SET) != 0) {
        std::fseek(file, 0, SEEK_END);
        return;
    }
    // The bytes matched so far of "FRAME", then a space or a newline.
    size_t matched = 0;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        if (matched == kFrame.size()) {
            if (c == ' ' || c == '\n') {
                std::fseek(file, -long(kFrame.size()) - 1, SEEK_CUR);
                return;
            }
            matched = 0;
        }
        matched = c == kFrame[matched] ? matched + 1 : (c == kFrame[0] ? 1 : 0);
    }
}

bool Y4mFileSource::Rewind() {
    std::clearerr(file_.get());
    framesMet_ = 0;
    return std::fseek(file_.get(), static_cast<long>(header_.length), SEEK_SET) == 0;
}

void Y4mFileSource::TellSkipped() const {
    if (skipped_) skipped_(path_ + ", frame " + std::to_string(framesMet_), "damaged frame header");
}

GrabResult Y4mFileSource::Grab(CaptureFrame& frame) {
    // Every damaged header moves on through the file, and it is rewound once
    // at most, so this ends.
    bool rewound = false;
    for (;;) {
        const Result<Read> read = ReadFrame();
        if (!read) return Failure{read.Error()};
        switch (*read) {
        case Read::Frame: ConvertY4mFrame(header_, samples_, frame); return GrabOutcome::Frame;
        case Read::Damaged: TellSkipped(); break;
        case Read::End:
            if (rewound) return Failure{"the file no longer holds a complete frame"};
            if (!Rewind()) return Failure{path_ + ": cannot be read: " + std::strerror(errno)};
            rewound = true;
            break;
        }
    }
}

}  // namespace platform::capture
