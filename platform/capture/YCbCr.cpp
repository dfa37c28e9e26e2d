#include "platform/capture/YCbCr.h"

namespace platform::capture {

namespace {

// The BT.601 luma weights of red and blue; green takes the rest.
constexpr double kKr = 0.299;
constexpr double kKb = 0.114;
constexpr double kKg = 1.0 - kKr - kKb;

constexpr int32_t Fixed(double value) { return static_cast<int32_t>(value * 65536.0 + 0.5); }

}  // namespace

YCbCrToRgb::YCbCrToRgb(YCbCrRange range) {
    // Limited range stretches 219 luma steps and 224 chroma steps to 255.
    const bool limited = range == YCbCrRange::Limited;
    const double yGain = limited ? 255.0 / 219.0 : 1.0;
    const double cGain = limited ? 255.0 / 224.0 : 1.0;
    yOffset_ = limited ? 16 : 0;
    yScale_ = Fixed(yGain);
    crToR_ = Fixed(2.0 * (1.0 - kKr) * cGain);
    cbToB_ = Fixed(2.0 * (1.0 - kKb) * cGain);
    cbToG_ = Fixed(2.0 * (1.0 - kKb) * kKb / kKg * cGain);
    crToG_ = Fixed(2.0 * (1.0 - kKr) * kKr / kKg * cGain);
}

}  // namespace platform::capture
