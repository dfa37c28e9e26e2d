/*
 * Checks the conversion of single Y'CbCr samples to packed RGB in limited and full range. A table
 * of known codes is compared with a small tolerance, then limited-range black, white and codes
 * beyond them are checked exactly.
 */
#include "platform/capture/YCbCr.h"

#include <gtest/gtest.h>

#include "CaptureTestFiles.h"
#include "platform/capture/CaptureSource.h"

namespace {

using namespace platform::capture;
using capture_test::Hex;
using capture_test::Near;

// `rgb` is the ideal colour as 0xRRGGBB.
struct KnownColour {
    YCbCrRange range;
    uint8_t y, cb, cr;
    uint32_t rgb;
};

// Textbook BT.601 codes of the primaries, black and white in both ranges.
const KnownColour kKnownColours[] = {
    {YCbCrRange::Limited, 16, 128, 128, 0x000000}, {YCbCrRange::Limited, 235, 128, 128, 0xFFFFFF},
    {YCbCrRange::Limited, 81, 90, 240, 0xFF0000},  {YCbCrRange::Limited, 145, 54, 34, 0x00FF00},
    {YCbCrRange::Limited, 41, 240, 110, 0x0000FF}, {YCbCrRange::Limited, 126, 128, 128, 0x808080},
    {YCbCrRange::Full, 0, 128, 128, 0x000000},     {YCbCrRange::Full, 255, 128, 128, 0xFFFFFF},
    {YCbCrRange::Full, 76, 85, 255, 0xFF0000},     {YCbCrRange::Full, 150, 44, 21, 0x00FF00},
    {YCbCrRange::Full, 29, 255, 107, 0x0000FF},    {YCbCrRange::Full, 128, 128, 128, 0x808080},
};

// The codes are rounded to whole numbers, so most primaries come back slightly off, hence the
// tolerance of 2.
TEST(YCbCr, ConvertsTheTextbookCodesOfBothRangesToTheirColours) {
    for (const KnownColour& c : kKnownColours) {
        const YCbCrToRgb convert(c.range);
        const uint32_t got = convert(c.y, c.cb, c.cr);
        EXPECT_TRUE(Near(got, c.rgb, 2)) << "Y'CbCr " << int(c.y) << "," << int(c.cb) << "," << int(c.cr)
                                         << (c.range == YCbCrRange::Full ? " full" : " limited") << " gave " << Hex(got)
                                         << ", expected about " << Hex(c.rgb);
    }
}

TEST(YCbCr, LimitedRangeBlackAndWhiteAreExactAndOutOfRangeCodesClamp) {
    const YCbCrToRgb limited(YCbCrRange::Limited);
    EXPECT_EQ(limited(16, 128, 128), 0x000000u);
    EXPECT_EQ(limited(235, 128, 128), 0xFFFFFFu);
    // Codes outside the nominal range saturate instead of wrapping around.
    EXPECT_EQ(limited(0, 128, 128), 0x000000u);
    EXPECT_EQ(limited(255, 128, 128), 0xFFFFFFu);
    // Red and blue go far above 255 here. Green is not checked, as high chroma lowers it and it
    // stays in between.
    const uint32_t extreme = limited(255, 255, 255);
    EXPECT_EQ(RedOf(extreme), 255);
    EXPECT_EQ(BlueOf(extreme), 255);
    // The reverse case: red and blue fall below zero, while low chroma raises green.
    const uint32_t dark = limited(0, 0, 0);
    EXPECT_EQ(RedOf(dark), 0);
    EXPECT_EQ(BlueOf(dark), 0);
}

}  // namespace
