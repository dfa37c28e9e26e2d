#pragma once
// A folder of binary PPM pictures standing in for a camera: the files named
// "*.ppm" or "*.pnm" (any letter case), in byte order of their names, one per
// grab, starting again after the last. Every picture must have the size of
// the first; a picture that cannot be read or has another size makes the
// source fail, as a camera that went away.

#include <string>
#include <vector>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

class PpmFolderSource final : public CaptureSource {
public:
    // Lists the pictures and decodes the first to learn the frame size.
    static OpenResult Open(const std::string& folder);

    FrameSize Size() const override { return size_; }
    GrabResult Grab(CaptureFrame& frame) override;

    const std::vector<std::string>& Files() const { return files_; }

private:
    PpmFolderSource(std::vector<std::string> files, FrameSize size);

    std::vector<std::string> files_;
    FrameSize size_;
    size_t next_ = 0;
    std::vector<uint8_t> bytes_;
};

// Reads one picture file into `frame`, refusing files too large to be a
// picture within the frame limits.
Result<void> ReadPpmFile(const std::string& path, std::vector<uint8_t>& buffer, CaptureFrame& frame);

}  // namespace platform::capture
