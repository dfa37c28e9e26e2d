#include "app/AppBitmaps.h"

#include <span>

#include "platform/gdi/BitmapResources.h"

namespace app {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// File header and BITMAPINFOHEADER of an uncompressed bottom-up picture.
std::vector<uint8_t> Headers(int32_t width, int32_t height, uint16_t bits, uint32_t colors, uint32_t rowBytes) {
    const uint32_t offset = 14 + 40 + colors * 4;
    const uint32_t imageSize = rowBytes * uint32_t(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);  // reserved
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));  // positive: bottom-up rows
    Put16(out, 1);                 // planes
    Put16(out, bits);
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 3780);  // 96 dots per inch, in pixels per metre
    Put32(out, 3780);
    Put32(out, colors);
    Put32(out, 0);  // all colours important
    return out;
}

}  // namespace

std::vector<uint8_t> Bitmap0Bytes() {
    constexpr int32_t kWidth = 176, kHeight = 144;
    constexpr uint32_t kRow = 176;  // already a multiple of four
    std::vector<uint8_t> out = Headers(kWidth, kHeight, 8, 256, kRow);
    // A grey ramp palette; every pixel uses entry 255, white.
    for (uint32_t i = 0; i < 256; ++i) {
        out.insert(out.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    }
    out.insert(out.end(), kRow * kHeight, uint8_t(255));
    return out;
}

std::vector<uint8_t> Bitmap1Bytes() {
    constexpr int32_t kWidth = 11, kHeight = 9;
    constexpr uint32_t kRow = 36;  // 33 bytes of pixels and 3 of padding
    std::vector<uint8_t> out = Headers(kWidth, kHeight, 24, 0, kRow);
    for (int32_t y = 0; y < kHeight; ++y) {
        out.insert(out.end(), kWidth * 3, uint8_t(255));
        out.insert(out.end(), kRow - kWidth * 3, uint8_t(0));
    }
    return out;
}

void RegisterAppResources() {
    const std::vector<uint8_t> bitmap0 = Bitmap0Bytes();
    const std::vector<uint8_t> bitmap1 = Bitmap1Bytes();
    platform::RegisterBitmapResource("BITMAP0", std::span<const uint8_t>(bitmap0));
    platform::RegisterBitmapResource("BITMAP1", std::span<const uint8_t>(bitmap1));
}

}  // namespace app
