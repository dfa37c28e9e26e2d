#pragma once
// A folder of binary PPM pictures standing in for a camera: the files named
// "*.ppm" or "*.pnm" (any letter case), in byte order of their names, one per
// grab, starting again after the last. The first picture that reads sets
// the frame size. A picture that cannot be read or has another size is
// passed over (the SkipNotice hears of it) and the next one plays, so a
// recording with a bad frame plays its good ones; the source fails only when
// none of its pictures reads any more, as a camera that went away.

#include <string>
#include <vector>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

class PpmFolderSource final : public CaptureSource {
public:
    // Lists the pictures and reads them up to the first good one, which sets
    // the frame size and is the first to play; the bad ones before it are
    // told to `skipped`. A folder without one good picture is one failure.
    static OpenResult Open(const std::string& folder, SkipNotice skipped = {});

    // The pictures one pass through the folder plays, each bad one told to
    // `skipped`; fails as Open does.
    static Result<int> CountPictures(const std::string& folder, const SkipNotice& skipped);

    FrameSize Size() const override { return size_; }
    GrabResult Grab(CaptureFrame& frame) override;

private:
    PpmFolderSource(std::string folder, std::vector<std::string> files, size_t first, FrameSize size,
                    SkipNotice skipped);
    // Reads picture `path` into `frame`; its size must be the source's.
    Result<void> ReadPicture(const std::string& path, CaptureFrame& frame);

    std::string folder_;
    std::vector<std::string> files_;
    size_t next_ = 0;
    FrameSize size_;
    SkipNotice skipped_;
    std::vector<uint8_t> bytes_;
};

// Reads one picture file into `frame`, refusing files too large to be a
// picture within the frame limits. The reason does not name the file.
Result<void> ReadPpmFile(const std::string& path, std::vector<uint8_t>& buffer, CaptureFrame& frame);

}  // namespace platform::capture
