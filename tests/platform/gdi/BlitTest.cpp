// Unscaled copies between DCs and bitmaps.
#include <gtest/gtest.h>

#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"

using namespace platform;

namespace {

// Checks unscaled copies by giving every source pixel a colour that holds its column and row, so a
// copied pixel tells where it came from. That works while both sides stay within 256, since each
// coordinate is cut to a byte. Targets are filled beforehand with a marker colour, which shows the
// pixels a copy left alone.
void Numbered(Bitmap& bmp) {
    const int w = bmp.Width(), h = bmp.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.SetPixelAt(x, y, RGB(BYTE(x), BYTE(y), 7));
}

// Numbered pixels have blue 7, so this colour with blue 33 can never be mistaken for a copied one.
constexpr COLORREF kUndrawn = RGB(11, 22, 33);

}  // namespace

TEST(BitBlt, DrawingAtANegativeOffsetCutsARectangleAndLeavesTheUncoveredPartUndrawn) {
    Bitmap src(100, 100);
    Numbered(src);
    Bitmap cut(5, 5);
    cut.Fill(kUndrawn);
    // Placing the source at (-10, -20) makes target pixel (x, y) show source pixel (x + 10, y +
    // 20).
    DrawBitmap(CanvasOf(cut), src, -10, -20);
    EXPECT_EQ(cut.PixelAt(0, 0), src.PixelAt(10, 20));
    EXPECT_EQ(cut.PixelAt(4, 4), src.PixelAt(14, 24));

    Bitmap beyond(10, 10);
    beyond.Fill(kUndrawn);
    // Only 100 - 95 = 5 columns and 100 - 97 = 3 rows of the source still reach the target, so (4,
    // 2) is the last pixel drawn.
    DrawBitmap(CanvasOf(beyond), src, -95, -97);
    EXPECT_EQ(beyond.PixelAt(4, 2), src.PixelAt(99, 99));
    EXPECT_EQ(beyond.PixelAt(5, 2), kUndrawn);
    EXPECT_EQ(beyond.PixelAt(4, 3), kUndrawn);
    EXPECT_EQ(beyond.PixelAt(9, 9), kUndrawn);
}

TEST(BitBlt, CopiesBetweenDcsWithBothOrigins) {
    Bitmap screen(50, 50);
    Numbered(screen);
    // Logical (0, 0) is screen (20, 30), and the clip ends before (25, 35). The 7 by 7 read below
    // goes on to (26, 36), past that clip.
    HDC window = CreateSurfaceDC(&screen, POINT{20, 30}, RECT{20, 30, 25, 35});
    Bitmap shot(8, 8);
    shot.Fill(kUndrawn);
    // The source reads the whole screen, not only the window's clip.
    ASSERT_TRUE(BitBlt(CanvasOf(shot), 1, 1, 7, 7, window, 0, 0, SRCCOPY));
    EXPECT_EQ(shot.PixelAt(0, 0), kUndrawn);
    EXPECT_EQ(shot.PixelAt(1, 1), screen.PixelAt(20, 30));
    EXPECT_EQ(shot.PixelAt(7, 7), screen.PixelAt(26, 36));
    DeleteDC(window);
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapMovesThePictureIntact) {
    Bitmap original(10, 10);
    Numbered(original);
    // The shifts point both ways because no single copying order suits them all. With (3, 0),
    // going left to right would overwrite column 3 before it is read for column 6.
    for (POINT shift : {POINT{2, 3}, POINT{-2, -3}, POINT{3, 0}, POINT{0, -1}}) {
        Bitmap bmp;
        bmp.Assign(original);
        BitBlt(CanvasOf(bmp), shift.x, shift.y, 10, 10, CanvasOf(bmp), 0, 0, SRCCOPY);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int sx = x - shift.x, sy = y - shift.y;
                // These pixels have no source inside the bitmap, so they are not compared.
                if (!original.Contains(sx, sy)) continue;
                ASSERT_EQ(bmp.PixelAt(x, y), original.PixelAt(sx, sy)) << shift.x << "," << shift.y;
            }
        }
    }
}

TEST(BitBlt, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const COLORREF dst = RGB(0xF0, 0x0F, 0x33), src = RGB(0x3C, 0x3C, 0x55);
    // The expected values follow bit by bit. For red, 0xF0 and 0x3C give 0xFC with OR, 0x30 with
    // AND and 0xCC with XOR; the inverted source is 0xC3 and the inverted destination 0x0F.
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCPAINT, RGB(0xFC, 0x3F, 0x77)},
        {SRCAND, RGB(0x30, 0x0C, 0x11)},
        {SRCINVERT, RGB(0xCC, 0x33, 0x66)},
        {NOTSRCCOPY, RGB(0xC3, 0xC3, 0xAA)},
        {DSTINVERT, RGB(0x0F, 0xF0, 0xCC)},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(0xFF, 0xFF, 0xFF)},
    };
    Bitmap source(1, 1);
    source.SetPixelAt(0, 0, src);
    for (const Case& c : cases) {
        Bitmap target(1, 1);
        target.SetPixelAt(0, 0, dst);
        EXPECT_TRUE(BitBlt(CanvasOf(target), 0, 0, 1, 1, CanvasOf(source), 0, 0, c.rop));
        EXPECT_EQ(target.PixelAt(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(BitBlt, RefusesAMissingSourceAndUnknownOperations) {
    Bitmap target(2, 2);
    target.Fill(kUndrawn);
    EXPECT_FALSE(BitBlt(CanvasOf(target), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    // An unknown operation must fail before any pixel is written, which the marker colour then
    // confirms.
    EXPECT_FALSE(BitBlt(CanvasOf(target), 0, 0, 2, 2, CanvasOf(target), 0, 0, 0x12345678));
    EXPECT_EQ(target.PixelAt(1, 1), kUndrawn);
}
