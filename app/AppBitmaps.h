#pragma once
// The program's built-in pictures: the bitmap resources "BITMAP0" (176 × 144,
// 8 bits per pixel with a 256-entry palette, every pixel white) and "BITMAP1"
// (11 × 9, 24 bits per pixel, rows padded to 36 bytes, every pixel white).
// They are made as the bytes of uncompressed BMP files with bottom-up rows
// and registered with the drawing layer, where LoadBitmapA finds them.

#include <cstdint>
#include <vector>

namespace app {

// The BMP file bytes of each picture.
std::vector<uint8_t> Bitmap0Bytes();
std::vector<uint8_t> Bitmap1Bytes();

// Registers both pictures under their names. Calling it again registers
// them again, unchanged.
void RegisterAppResources();

}  // namespace app
