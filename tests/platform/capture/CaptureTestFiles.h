#pragma once
// Helpers for the capture tests: writers of the
// YUV4MPEG2 and PPM files the sources read, with an RGB to Y'CbCr encoder of
// their own (the forward BT.601 formulas) so decoded colours can be checked
// against the colours that went in.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "tests/support/TempFolder.h"

namespace platform::capture {

// A grab's answer as a failing expectation shows it.
inline void PrintTo(const GrabResult& grabbed, std::ostream* out) {
    if (!grabbed) *out << "failed: " << grabbed.Error();
    else *out << (*grabbed == GrabOutcome::Frame ? "Frame" : "NotReady");
}

}  // namespace platform::capture

namespace capture_test {

using platform::capture::CaptureFrame;

using testsupport::TempFolder;

void WriteFile(const std::string& path, std::string_view bytes);

// A frame of `width` x `height` filled by `colourAt(x, y)`.
template <typename ColourAt>
CaptureFrame MakeFrame(int width, int height, ColourAt colourAt) {
    CaptureFrame frame;
    frame.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels[static_cast<size_t>(y) * width + x] = colourAt(x, y);
        }
    }
    return frame;
}

CaptureFrame SolidFrame(int width, int height, uint32_t colour);

enum class Subsampling { S420, S444 };

// The planes of one frame: Y', then Cb and Cr, with 4:2:0 chroma taken from
// the top-left pixel of each 2x2 block.
std::string EncodeY4mPlanes(const CaptureFrame& frame, Subsampling sub, bool fullRange = false);

// A whole stream: "YUV4MPEG2" + `tags` (starting with a space) + newline,
// then each frame with the header "FRAME" + `frameTags`.
std::string MakeY4m(std::string_view tags, const std::vector<CaptureFrame>& frames, Subsampling sub,
                    bool fullRange = false, std::string_view frameTags = "");

// A P6 picture with the given maxval (samples scaled from 8 bits).
std::string MakePpm(const CaptureFrame& frame, int maxval = 255);

// True when each channel of `a` is within `tolerance` of `b`'s.
bool Near(uint32_t a, uint32_t b, int tolerance);
std::string Hex(uint32_t pixel);

}  // namespace capture_test
