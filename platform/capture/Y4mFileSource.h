#pragma once
// A YUV4MPEG2 file standing in for a camera: each grab delivers the next
// frame, and after the last frame the file starts again from its first.
// A partial frame at the end of the file ends the loop like the end of the
// file does; a damaged frame header, or a file that no longer holds any
// frame, makes the source fail.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "platform/capture/Y4m.h"

namespace platform::capture {

class Y4mFileSource final : public CaptureSource {
public:
    // Reads the stream header and checks that one whole frame follows.
    static OpenResult Open(const std::string& path);

    FrameSize Size() const override { return {header_.width, header_.height}; }
    GrabResult Grab(CaptureFrame& frame) override;

    const Y4mHeader& Header() const { return header_; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // A frame was read, or the file ended; damage is the failure.
    enum class Read { Frame, End };

    Y4mFileSource(std::unique_ptr<std::FILE, FileCloser> file, const Y4mHeader& header);
    Result<Read> ReadFrame();
    bool Rewind();

    std::unique_ptr<std::FILE, FileCloser> file_;
    Y4mHeader header_;
    std::vector<uint8_t> samples_;
    std::vector<uint8_t> line_;
};

}  // namespace platform::capture
