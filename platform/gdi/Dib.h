#pragma once
// Device-independent bitmaps as bytes: reading the Windows BMP layout (a
// file with its "BM" header, or a packed DIB that starts with the info
// header) into a bitmap object, and writing a bitmap as a 24-bit BMP file.
// Reading covers uncompressed pictures of 1, 4, 8, 24 and 32 bits per pixel,
// bottom-up or top-down.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace platform {

// The picture, as a screen-compatible 32-bit bitmap, or null when the bytes
// are not a picture of a supported kind.
std::unique_ptr<Bitmap> DecodeDib(std::span<const uint8_t> bytes);

// A BMP file of the bitmap: 24 bits per pixel, bottom-up rows padded to
// four bytes.
std::vector<uint8_t> EncodeBmp24(const Bitmap& bitmap);

}  // namespace platform
