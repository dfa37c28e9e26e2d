#pragma once
// The pictures a PipeWire camera sends, turned into the capture window's
// 0x00RRGGBB frames: the raw layouts, and Motion JPEG decoded with
// libjpeg(-turbo). Knows nothing of PipeWire itself: a picture is its
// layout, its size and its planes as the buffer holds them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

// The layouts we convert, as cameras and libcamera give them.
enum class PixelLayout {
    NV12,  // Y' plane, then one plane of Cb Cr pairs at half size both ways
    I420,  // Y' plane, then Cb and Cr planes at half size both ways
    YUY2,  // one plane: Y'0 Cb Y'1 Cr for each pair of pixels
    RGB,   // one plane: R G B bytes
    BGRx,  // one plane: B G R and a padding byte
    MJPG,  // one plane: a JPEG picture (Motion JPEG, as most USB webcams send their larger sizes)
};

// The layout's usual name, as PipeWire and GStreamer spell it.
std::string_view PixelLayoutName(PixelLayout layout);

// One plane of a picture: its bytes and the distance between its rows.
struct PicturePlane {
    std::span<const uint8_t> bytes;
    int stride = 0;
};

// The planes of a picture whose buffer holds them all one after another in
// one block, the first with rows of `stride` bytes, the chroma planes of
// I420 with rows of half that rounded up to 4 bytes, as GStreamer lays a
// picture out. Nothing when the block is too small.
std::optional<std::array<PicturePlane, 3>> SplitPlanes(PixelLayout layout, int width, int height,
                                                       std::span<const uint8_t> block, int stride);

// How many planes the layout has.
int PlaneCount(PixelLayout layout);

// Converts a `width` x `height` picture into `frame` (resized to it). The
// Y'CbCr layouts are BT.601 in limited range, as cameras send them; a JPEG
// picture is full range, as JPEG is, and must be of that size. Fails,
// saying why, when a plane is shorter than the picture needs or a JPEG
// picture does not decode.
Result<void> ConvertPicture(PixelLayout layout, int width, int height, std::span<const PicturePlane> planes,
                            CaptureFrame& frame);

}  // namespace platform::capture
