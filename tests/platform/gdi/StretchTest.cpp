// Scaled copies: COLORONCOLOR picks single source pixels, HALFTONE averages.
#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/Stretch.h"

using namespace platform;

namespace {

// A scrambled byte of a position: an average of several pixels almost never
// matches the scramble of the position it seems to name.
BYTE Scramble(int x, int y) { return BYTE((x * 37 + y * 101 + x * y * 7) & 0xFF); }

// Every pixel a different colour, so a result names the pixel it came from:
// red and green give the position, blue its scramble.
void UniquePixels(Bitmap& bmp) {
    const int w = bmp.Width(), h = bmp.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.SetPixelAt(x, y, RGB(BYTE(x), BYTE(y), Scramble(x, y)));
}

// Stretches the whole source onto the whole target in that mode.
void Stretch(const Bitmap& src, Bitmap& dst, int mode) {
    SetStretchBltMode(CanvasOf(dst), mode);
    StretchDrawBitmap(CanvasOf(dst), src, dst.Bounds());
}

}  // namespace

TEST(StretchBlt, ColorOnColorReducing176x144To11x9TakesOnePixelOfEachBlock) {
    Bitmap src(176, 144);
    UniquePixels(src);
    Bitmap dst(11, 9);
    Stretch(src, dst, COLORONCOLOR);
    std::set<std::pair<int, int>> offsets;
    for (int by = 0; by < 9; ++by) {
        for (int bx = 0; bx < 11; ++bx) {
            const COLORREF c = dst.PixelAt(bx, by);
            const int sx = GetRValue(c), sy = GetGValue(c);
            ASSERT_EQ(GetBValue(c), Scramble(sx, sy)) << "blended pixel at " << bx << "," << by;
            EXPECT_EQ(sx / 16, bx);
            EXPECT_EQ(sy / 16, by);
            offsets.insert({sx % 16, sy % 16});
        }
    }
    // The rule is fixed: the same place in every block.
    EXPECT_EQ(offsets.size(), 1u);
}

TEST(StretchBlt, ColorOnColorNeverBlendsBlackAndWhite) {
    Bitmap src(176, 144);
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) src.SetPixelAt(x, y, (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    Bitmap picked(11, 9);
    Stretch(src, picked, COLORONCOLOR);
    Bitmap averaged(11, 9);
    Stretch(src, averaged, HALFTONE);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 11; ++x) {
            const COLORREF c = picked.PixelAt(x, y);
            EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << std::hex << c;
            EXPECT_EQ(averaged.PixelAt(x, y), RGB(128, 128, 128));
        }
    }
}

TEST(StretchBlt, HalftoneAveragesEveryBlockExactly) {
    Bitmap src(4, 2);
    const COLORREF left[4] = {RGB(0, 0, 0), RGB(100, 10, 4), RGB(200, 30, 8), RGB(100, 40, 0)};
    src.SetPixelAt(0, 0, left[0]);
    src.SetPixelAt(1, 0, left[1]);
    src.SetPixelAt(0, 1, left[2]);
    src.SetPixelAt(1, 1, left[3]);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) src.SetPixelAt(x, y, RGB(255, 255, 255));
    Bitmap dst(2, 1);
    Stretch(src, dst, HALFTONE);
    EXPECT_EQ(dst.PixelAt(0, 0), RGB(100, 20, 3));
    EXPECT_EQ(dst.PixelAt(1, 0), RGB(255, 255, 255));
}

TEST(StretchBlt, HalftoneWeighsPixelsByTheAreaTheyCover) {
    Bitmap src(3, 1);
    src.SetPixelAt(0, 0, RGB(0, 0, 0));
    src.SetPixelAt(1, 0, RGB(90, 90, 90));
    src.SetPixelAt(2, 0, RGB(180, 180, 180));
    Bitmap dst(2, 1);
    Stretch(src, dst, HALFTONE);
    // Each target pixel covers one and a half source pixels.
    EXPECT_EQ(dst.PixelAt(0, 0), RGB(30, 30, 30));
    EXPECT_EQ(dst.PixelAt(1, 0), RGB(150, 150, 150));
}

TEST(StretchBlt, ColorOnColorEnlargingRepeatsEachPixelAsABlock) {
    Bitmap src(11, 9);
    UniquePixels(src);
    Bitmap dst(176, 144);
    Stretch(src, dst, COLORONCOLOR);
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) ASSERT_EQ(dst.PixelAt(x, y), src.PixelAt(x / 16, y / 16));
}

TEST(StretchBlt, NegativeTargetWidthMirrors) {
    Bitmap src(4, 1);
    UniquePixels(src);
    Bitmap dst(4, 1);
    SetStretchBltMode(CanvasOf(dst), COLORONCOLOR);
    StretchBitmap(CanvasOf(dst), 4, 0, -4, 1, &src, 0, 0, 4, 1, SRCCOPY);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.PixelAt(x, 0), src.PixelAt(3 - x, 0));
}

TEST(StretchBlt, SourceOutsideItsBitmapLeavesTargetPixelsAlone) {
    Bitmap src(4, 4);
    UniquePixels(src);
    Bitmap dst(8, 8);
    dst.Fill(RGB(1, 2, 3));
    SetStretchBltMode(CanvasOf(dst), COLORONCOLOR);
    // Source rectangle (2,2)-(6,6) reaches two pixels past the picture.
    StretchBitmap(CanvasOf(dst), 0, 0, 8, 8, &src, 2, 2, 4, 4, SRCCOPY);
    EXPECT_EQ(dst.PixelAt(0, 0), src.PixelAt(2, 2));
    EXPECT_EQ(dst.PixelAt(3, 3), src.PixelAt(3, 3));
    EXPECT_EQ(dst.PixelAt(4, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.PixelAt(0, 7), RGB(1, 2, 3));
}

TEST(StretchBlt, StaysInsideTheClipOfASurfaceDc) {
    Bitmap screen(20, 20);
    Bitmap src(2, 2);
    src.Fill(RGB(9, 9, 9));
    HDC dc = CreateSurfaceDC(&screen, POINT{5, 5}, RECT{5, 5, 10, 8});
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, -10, -10, 40, 40, CanvasOf(src), 0, 0, 2, 2, SRCCOPY);
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) painted += screen.PixelAt(x, y) == RGB(9, 9, 9);
    EXPECT_EQ(painted, 5 * 3);
    EXPECT_EQ(screen.PixelAt(9, 7), RGB(9, 9, 9));
    DeleteDC(dc);
}

TEST(StretchBlt, ReadsTheSourceDcThroughItsOrigin) {
    Bitmap screen(30, 30);
    UniquePixels(screen);
    HDC window = CreateSurfaceDC(&screen, POINT{10, 12}, RECT{10, 12, 20, 22});
    Bitmap dst(2, 2);
    SetStretchBltMode(CanvasOf(dst), COLORONCOLOR);
    StretchBlt(CanvasOf(dst), 0, 0, 2, 2, window, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(dst.PixelAt(0, 0), screen.PixelAt(10, 12));
    EXPECT_EQ(dst.PixelAt(1, 1), screen.PixelAt(12, 14));
    DeleteDC(window);
}

// Rows that repeat the row above are copied, not worked out again: every
// stretch must give what each of its pixels gives drawn alone, through a
// clip of that one pixel.
TEST(StretchBlt, WholeAreaEqualsEachPixelDrawnAlone) {
    struct Case {
        int mode;
        DWORD rop;
        int srcW, srcH;  // the source bitmap
        RECT from;       // source rectangle: left, top, width, height
        RECT to;         // target rectangle: left, top, width, height
    };
    const Case cases[] = {
        {HALFTONE, SRCCOPY, 11, 9, {0, 0, 11, 9}, {0, 0, 40, 31}},  // the grid view
        {HALFTONE, SRCCOPY, 11, 9, {0, 0, 11, 9}, {3, 2, 23, 17}},  // not a multiple
        {COLORONCOLOR, SRCCOPY, 11, 9, {0, 0, 11, 9}, {0, 0, 40, 31}},
        {HALFTONE, SRCCOPY, 40, 30, {0, 0, 40, 30}, {0, 0, 11, 9}},    // reducing
        {HALFTONE, SRCCOPY, 5, 4, {0, 0, 5, 4}, {39, 30, -38, -27}},   // mirrored both ways
        {HALFTONE, SRCCOPY, 4, 4, {2, 2, 4, 4}, {0, 0, 40, 31}},       // past the source
        {COLORONCOLOR, SRCCOPY, 4, 4, {-1, 1, 4, 4}, {0, 0, 37, 29}},  // before the source
        {HALFTONE, SRCINVERT, 6, 5, {0, 0, 6, 5}, {1, 0, 30, 31}},     // the target counts
        {COLORONCOLOR, SRCPAINT, 6, 5, {0, 0, 6, 5}, {0, 1, 40, 25}},
    };
    for (const Case& c : cases) {
        Bitmap src(c.srcW, c.srcH);
        UniquePixels(src);
        Bitmap whole(40, 31), alone(40, 31);
        UniquePixels(whole);
        UniquePixels(alone);
        SetStretchBltMode(CanvasOf(whole), c.mode);
        StretchBitmap(CanvasOf(whole), c.to.left, c.to.top, c.to.right, c.to.bottom, &src, c.from.left, c.from.top,
                      c.from.right, c.from.bottom, c.rop);
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 40; ++x) {
                HDC dc = CreateSurfaceDC(&alone, POINT{0, 0}, RECT{x, y, x + 1, y + 1});
                SetStretchBltMode(dc, c.mode);
                StretchBitmap(dc, c.to.left, c.to.top, c.to.right, c.to.bottom, &src, c.from.left, c.from.top,
                              c.from.right, c.from.bottom, c.rop);
                DeleteDC(dc);
            }
        }
        int differ = 0, changed = 0;
        Bitmap before(40, 31);
        UniquePixels(before);
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 40; ++x) {
                differ += whole.PixelAt(x, y) != alone.PixelAt(x, y);
                changed += whole.PixelAt(x, y) != before.PixelAt(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << "case from " << c.from.left << "," << c.from.top << " to " << c.to.right << "x"
                             << c.to.bottom << " mode " << c.mode;
        EXPECT_GT(changed, 0);
    }
}
