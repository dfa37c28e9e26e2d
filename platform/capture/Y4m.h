#pragma once
// YUV4MPEG2 streams: the stream header, the frame headers, and the
// conversion of one frame's planes to pixels. A stream is the line
// "YUV4MPEG2" followed by space-separated tags (W width, H height, F rate,
// I interlacing, A aspect, C colour space, X extensions), then frames, each
// the line "FRAME" with optional tags followed by the Y', Cb and Cr planes.
// Tags we have no use for are skipped. Colour is BT.601, limited range unless
// an "XCOLORRANGE=FULL" tag says otherwise. Chroma is taken from the nearest
// sample; the chroma siting of the 4:2:0 variants does not matter at preview
// quality.

#include <cstdint>
#include <span>
#include <string>

#include "platform/capture/CaptureSource.h"
#include "platform/capture/YCbCr.h"

namespace platform::capture {

// Header lines longer than this are refused rather than searched further.
inline constexpr size_t kMaxY4mLine = 4096;

enum class Y4mChroma {
    C420,       // "420jpeg", "420paldv", "420mpeg2", "420" (also the default)
    C422,       // "422"
    C444,       // "444"
    C444Alpha,  // "444alpha": an alpha plane follows, which we skip
    Mono,       // "mono": luma only
};

struct Y4mHeader {
    int width = 0;
    int height = 0;
    Y4mChroma chroma = Y4mChroma::C420;
    YCbCrRange range = YCbCrRange::Limited;
    int rateNumerator = 0;  // 0 when the stream states no rate
    int rateDenominator = 0;
    size_t length = 0;  // bytes of the header line including its newline

    // Bytes of sample data in one frame.
    size_t FrameBytes() const;
};

// The stream header at the start of `bytes`; it must end with a newline
// within kMaxY4mLine bytes.
Result<Y4mHeader> ParseY4mHeader(std::span<const uint8_t> bytes);

// The length, newline included, of the frame header ("FRAME", optional
// tags, newline) at the start of `bytes`.
Result<size_t> ParseY4mFrameHeader(std::span<const uint8_t> bytes);

// Converts one frame's samples (at least header.FrameBytes() of them) to
// pixels.
void ConvertY4mFrame(const Y4mHeader& header, std::span<const uint8_t> samples, CaptureFrame& frame);

}  // namespace platform::capture
