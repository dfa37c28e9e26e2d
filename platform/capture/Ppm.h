#pragma once
// Binary PPM (P6) pictures, the frames of a picture-folder capture source.
// Any maxval from 1 to 65535 is read (two bytes per sample, most significant
// first, above 255) and scaled to 8 bits. Comments ("#" to the end of the
// line) may stand wherever the header allows whitespace. Bytes after the
// first picture are ignored. Every input gets a defined answer: malformed,
// truncated or oversized pictures fail with a reason and allocate nothing.

#include <cstdint>
#include <span>
#include <string>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

struct PpmHeader {
    int width = 0;
    int height = 0;
    int maxval = 0;
    size_t rasterOffset = 0;  // where the samples begin
    size_t rasterBytes = 0;   // how many bytes the samples take
};

// The header at the start of `bytes`; fails when it is malformed, names a
// size beyond the frame limits, or the raster would run past the end of
// `bytes`.
Result<PpmHeader> ParsePpmHeader(std::span<const uint8_t> bytes);

// Decodes a whole picture into `frame`, in place as a grab fills its frame;
// on failure `frame` is left unchanged.
Result<void> DecodePpm(std::span<const uint8_t> bytes, CaptureFrame& frame);

}  // namespace platform::capture
