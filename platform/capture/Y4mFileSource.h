#pragma once
// A YUV4MPEG2 file standing in for a camera: each grab delivers the next
// frame, and after the last frame the file starts again from its first.
// A partial frame at the end of the file ends the clip like the end of the
// file does. A damaged frame header is passed over (the SkipNotice hears of
// it, as "<path>, frame N" counted from the first frame) and the next frame
// header in the file is searched for, so the good frames play on; a file
// that no longer holds any whole frame makes the source fail.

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
    static OpenResult Open(const std::string& path, SkipNotice skipped = {});

    // The frames one pass through the file plays, each damaged one told to
    // `skipped`; fails as Open does.
    static Result<int> CountFrames(const std::string& path, const SkipNotice& skipped);

    FrameSize Size() const override { return {header_.width, header_.height}; }
    GrabResult Grab(CaptureFrame& frame) override;

    const Y4mHeader& Header() const { return header_; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // A frame was read; its header was damaged (the file now stands at the
    // next header found); or the file ended. A read error is the failure.
    enum class Read { Frame, Damaged, End };

    Y4mFileSource(std::unique_ptr<std::FILE, FileCloser> file, std::string path, const Y4mHeader& header,
                  SkipNotice skipped);
    Result<Read> ReadFrame();
    // Moves the file to the next "FRAME" after the damaged header that
    // began at `from`, or to its end.
    void SkipToNextFrameHeader(long from);
    bool Rewind();
    void TellSkipped() const;

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string path_;
    Y4mHeader header_;
    SkipNotice skipped_;
    std::vector<uint8_t> samples_;
    std::vector<uint8_t> line_;
    // Frame headers met since the start of the file, damaged ones included.
    int framesMet_ = 0;
};

}  // namespace platform::capture
