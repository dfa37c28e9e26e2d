#include "platform/capture/FrameFit.h"

#include <gtest/gtest.h>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

constexpr uint32_t kBack = 0xC0C0C0;

// Every pixel names its own coordinates: 0x00XXYY.
CaptureFrame Numbered(int width, int height) {
    return MakeFrame(width, height, [](int x, int y) { return PackRgb(0, x, y); });
}

TEST(FrameFit, TopLeftShowsTheFrameUnscaledAndCutOff) {
    const CaptureFrame fitted = FitFrame(Numbered(6, 5), {4, 3}, FrameFit::TopLeft, kBack);
    ASSERT_EQ(fitted.width, 4);
    ASSERT_EQ(fitted.height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(fitted.At(x, y), PackRgb(0, x, y)) << x << "," << y;
        }
    }
}

TEST(FrameFit, TopLeftFillsWhatASmallerFrameDoesNotCover) {
    const CaptureFrame fitted = FitFrame(Numbered(2, 1), {3, 2}, FrameFit::TopLeft, kBack);
    const std::vector<uint32_t> want = {PackRgb(0, 0, 0), PackRgb(0, 1, 0), kBack, kBack, kBack, kBack};
    EXPECT_EQ(fitted.pixels, want);
}

TEST(FrameFit, StretchRepeatsOrSkipsWholePixels) {
    // Doubling: every frame pixel becomes a 2x2 block.
    const CaptureFrame doubled = FitFrame(Numbered(2, 2), {4, 4}, FrameFit::Stretch, kBack);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(doubled.At(x, y), PackRgb(0, x / 2, y / 2)) << x << "," << y;
        }
    }
    // At its own size the picture is the frame, pixel for pixel.
    EXPECT_EQ(FitFrame(Numbered(5, 4), {5, 4}, FrameFit::Stretch, kBack).pixels, Numbered(5, 4).pixels);
    // Shrinking by three picks the middle pixel of each 3x3 block, unblended.
    const CaptureFrame shrunk = FitFrame(Numbered(6, 3), {2, 1}, FrameFit::Stretch, kBack);
    EXPECT_EQ(shrunk.pixels, (std::vector<uint32_t>{PackRgb(0, 1, 1), PackRgb(0, 4, 1)}));
    // 176 -> 11 columns: the middle pixel of each run of 16.
    const CaptureFrame wide = FitFrame(Numbered(176, 1), {11, 1}, FrameFit::Stretch, kBack);
    EXPECT_EQ(wide.At(0, 0), PackRgb(0, 8, 0));
    EXPECT_EQ(wide.At(10, 0), PackRgb(0, 168, 0));
}

TEST(FrameFit, DrawingWritesOnlyInsideTheRectangleAndTheSurface) {
    std::vector<uint32_t> pixels(5 * 4, 0x111111);
    const PixelSurface surface{pixels.data(), 5, 4, 5};
    // A rectangle hanging over the right and bottom edges of the surface.
    DrawFrame(Numbered(2, 2), surface, {3, 2, 4, 4}, FrameFit::Stretch, kBack);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint32_t want = (x >= 3 && y >= 2) ? PackRgb(0, (x - 3) / 2, (y - 2) / 2) : 0x111111;
            EXPECT_EQ(pixels[y * 5 + x], want) << x << "," << y;
        }
    }
    // One hanging over the top-left corner: the frame keeps its origin there.
    DrawFrame(Numbered(3, 3), surface, {-1, -1, 3, 3}, FrameFit::TopLeft, kBack);
    EXPECT_EQ(pixels[0], PackRgb(0, 1, 1));
    EXPECT_EQ(pixels[1], PackRgb(0, 2, 1));
    EXPECT_EQ(pixels[5], PackRgb(0, 1, 2));
    EXPECT_EQ(pixels[2], 0x111111u);
}

TEST(FrameFit, AnEmptyFrameLeavesOnlyTheBackground) {
    for (FrameFit fit : {FrameFit::TopLeft, FrameFit::Stretch}) {
        const CaptureFrame fitted = FitFrame(CaptureFrame{}, {3, 2}, fit, kBack);
        EXPECT_EQ(fitted.pixels, std::vector<uint32_t>(6, kBack));
    }
    EXPECT_TRUE(FitFrame(Numbered(2, 2), {0, 5}, FrameFit::Stretch, kBack).pixels.empty());
}

}  // namespace
