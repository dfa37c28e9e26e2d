// libFuzzer target for the binary PPM parser of the picture-folder capture
// source: any byte string is a picture. A parsed header must place the
// raster inside the bytes; a decoded picture must have one 0x00RRGGBB pixel
// per cell of the header's size; a refused one must leave the frame as it
// was. Built by scripts/fuzz.sh, outside the default build.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/capture/Ppm.h"

using namespace platform::capture;

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const platform::Result<PpmHeader> outcome = ParsePpmHeader(bytes);
    const bool parsed = outcome.Ok();
    const PpmHeader header = parsed ? *outcome : PpmHeader{};
    if (parsed) {
        Check(IsAcceptableFrameSize(header.width, header.height), "the size is within the limits");
        Check(header.maxval >= 1 && header.maxval <= 65535, "maxval from 1 to 65535");
        const std::size_t sample = header.maxval > 255 ? 2 : 1;
        Check(header.rasterBytes == std::size_t(header.width) * std::size_t(header.height) * 3 * sample,
              "three samples per pixel");
        Check(header.rasterOffset <= size && header.rasterBytes <= size - header.rasterOffset,
              "the raster lies within the bytes");
    } else {
        Check(!outcome.Error().empty(), "a refused header says why");
    }

    CaptureFrame frame;
    frame.Resize(1, 1);
    frame.pixels[0] = 0xABCDEF;
    if (const platform::Result<void> decoded = DecodePpm(bytes, frame); decoded.Ok()) {
        Check(parsed, "only a picture with a good header decodes");
        Check(frame.width == header.width && frame.height == header.height, "the header's size");
        Check(frame.pixels.size() == std::size_t(frame.width) * std::size_t(frame.height), "one pixel per cell");
        for (uint32_t p : frame.pixels) Check((p >> 24) == 0, "pixels are 0x00RRGGBB");
    } else {
        Check(!decoded.Error().empty(), "a refused picture says why");
        Check(frame.width == 1 && frame.height == 1 && frame.pixels.size() == 1 && frame.pixels[0] == 0xABCDEF,
              "a refused picture leaves the frame alone");
    }
    return 0;
}
