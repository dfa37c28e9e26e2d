#pragma once
// BT.601 Y'CbCr to RGB, as stored in YUV4MPEG2 files and produced by most
// webcams. "Limited" range puts black at Y' 16 and white at 235 with chroma
// around 128 +- 112 (the usual case); "full" range uses 0..255 for all three.

#include <cstdint>

namespace platform::capture {

enum class YCbCrRange { Limited, Full };

// Converts one sample triple to a pixel 0x00RRGGBB, in 16.16 fixed point
// with rounding and clamping to 0..255.
class YCbCrToRgb {
public:
    explicit YCbCrToRgb(YCbCrRange range);

    uint32_t operator()(uint8_t y, uint8_t cb, uint8_t cr) const {
        const int32_t luma = (y - yOffset_) * yScale_ + (1 << 15);
        const int32_t u = cb - 128;
        const int32_t v = cr - 128;
        return (Clamp(luma + crToR_ * v) << 16) | (Clamp(luma - cbToG_ * u - crToG_ * v) << 8) |
               Clamp(luma + cbToB_ * u);
    }

private:
    static uint32_t Clamp(int32_t fixed) {
        const int32_t value = fixed >> 16;
        return static_cast<uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }

    int32_t yOffset_;
    int32_t yScale_;
    int32_t crToR_;
    int32_t cbToG_;
    int32_t crToG_;
    int32_t cbToB_;
};

}  // namespace platform::capture
