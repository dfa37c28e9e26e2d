#pragma once
// Writes a picture as a PNG file: 8-bit RGB, no interlace, the image data
// in stored (uncompressed) deflate blocks. Icons are small, so the file
// stays small without a compressor, and any PNG reader takes it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace packaging {

// The PNG bytes of the picture (0x00RRGGBB pixels); empty for an empty
// picture.
std::vector<uint8_t> EncodePng(const platform::Bitmap& picture);
// Writes EncodePng(picture) to `path`; false when the file cannot be
// written.
bool WritePng(const platform::Bitmap& picture, const std::string& path);

}  // namespace packaging
