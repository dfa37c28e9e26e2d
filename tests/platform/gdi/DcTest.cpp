// Device contexts: where logical coordinates land and what the clip keeps.
#include <gtest/gtest.h>

#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/ScreenCaps.h"

using namespace platform;

namespace {

// Checks how a DC turns logical points into bitmap pixels: the origin is added, then the result is
// tested against the clip and the target. A refused pixel answers CLR_INVALID and changes nothing.
// Surface DCs are created with an origin and a clip, a compatible DC gets its target by selecting
// a bitmap, and CanvasOf gives the DC that a bitmap owns. Tests delete the DCs they create, but
// not a canvas.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Counts the pixels of a colour inside a rectangle of the bitmap.
int CountColor(const Bitmap& bmp, COLORREF color) {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) n += bmp.PixelAt(x, y) == color;
    return n;
}

}  // namespace

TEST(Dc, SurfaceDcMapsLogicalOriginAndClipsToItsRectangle) {
    Bitmap screen(40, 30);
    // The clip is given in target coordinates. It is 10 wide and 7 high, so logical x from 0 to 9
    // and y from 0 to 6 are accepted.
    HDC dc = CreateSurfaceDC(&screen, POINT{10, 5}, RECT{10, 5, 20, 12});
    EXPECT_EQ(SetPixel(dc, 0, 0, kRed), kRed);
    EXPECT_EQ(screen.PixelAt(10, 5), kRed);
    // Inside the target, but outside the clip: refused, nothing drawn.
    EXPECT_EQ(SetPixel(dc, 10, 0, kRed), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, -1, 0, kRed), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 0, 7, kRed), CLR_INVALID);
    EXPECT_EQ(CountColor(screen, kRed), 1);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 10, 0), CLR_INVALID);
    DeleteDC(dc);
}

TEST(Dc, SurfaceDcBlitFillsExactlyTheClippedPart) {
    Bitmap screen(40, 30);
    Bitmap source(100, 100);
    source.Fill(kBlue);
    HDC dc = CreateSurfaceDC(&screen, POINT{10, 5}, RECT{12, 6, 20, 12});
    // The source covers target columns -40 to 59 and rows -45 to 54, more than the whole screen,
    // so the clip alone limits what is painted.
    ASSERT_TRUE(BlitBitmap(dc, -50, -50, 200, 200, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(CountColor(screen, kBlue), 8 * 6);
    EXPECT_EQ(screen.PixelAt(12, 6), kBlue);
    EXPECT_EQ(screen.PixelAt(19, 11), kBlue);
    EXPECT_EQ(screen.PixelAt(20, 11), 0u);
    DeleteDC(dc);
}

TEST(Dc, SurfaceClipIsCutToTheTargetBounds) {
    Bitmap screen(8, 8);
    HDC dc = CreateSurfaceDC(&screen, POINT{-4, -4}, RECT{-100, -100, 100, 100});
    EXPECT_EQ(dc->DeviceClip(), (RECT{0, 0, 8, 8}));
    // With the origin at -4, logical (4, 4) is the first screen pixel and (3, 3) falls on (-1,
    // -1).
    EXPECT_EQ(SetPixel(dc, 4, 4, kRed), kRed);
    EXPECT_EQ(screen.PixelAt(0, 0), kRed);
    EXPECT_EQ(SetPixel(dc, 3, 3, kRed), CLR_INVALID);
    DeleteDC(dc);
}

TEST(Dc, DcOfADeletedBitmapDrawsNothing) {
    auto* bmp = new Bitmap(4, 4);
    HDC dc = CreateBitmapDC(bmp);
    EXPECT_EQ(SetPixel(dc, 1, 1, kRed), kRed);
    // The DC outlives its bitmap here. Deleting the bitmap has to clear the DC's target, or the
    // next SetPixel would write to freed memory.
    DeleteObject(bmp);
    EXPECT_EQ(dc->Target(), nullptr);
    EXPECT_EQ(SetPixel(dc, 1, 1, kRed), CLR_INVALID);
    DeleteDC(dc);
}

TEST(Dc, SelectingABitmapIntoACompatibleDcDrawsIntoIt) {
    Bitmap a(4, 4), b(4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    // A new compatible DC has no target yet, so drawing is refused and the first SelectObject has
    // no earlier bitmap to return.
    EXPECT_EQ(SetPixel(dc, 0, 0, kRed), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, &a), nullptr);
    SetPixel(dc, 0, 0, kRed);
    EXPECT_EQ(SelectObject(dc, &b), &a);
    SetPixel(dc, 1, 0, kBlue);
    EXPECT_EQ(a.PixelAt(0, 0), kRed);
    EXPECT_EQ(a.PixelAt(1, 0), 0u);
    EXPECT_EQ(b.PixelAt(1, 0), kBlue);
    DeleteDC(dc);
}

TEST(Dc, ViewportAndClipRectangleMoveAndCutLogicalDrawing) {
    Bitmap bmp(10, 10);
    HDC dc = CanvasOf(bmp);
    SetViewportOrgEx(dc, 3, 2, nullptr);
    SetPixel(dc, 0, 0, kRed);
    EXPECT_EQ(bmp.PixelAt(3, 2), kRed);
    // The rectangle is logical: with the origin at (3, 2) it keeps columns 3 and 4 and rows 2 and
    // 3. Logical (2, 0) is column 5 and is refused, while (1, 1) lands on (4, 3).
    IntersectClipRect(dc, 0, 0, 2, 2);
    EXPECT_EQ(SetPixel(dc, 2, 0, kRed), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 1, 1, kBlue), kBlue);
    EXPECT_EQ(bmp.PixelAt(4, 3), kBlue);
    EXPECT_FALSE(DeleteDC(dc));  // the canvas belongs to the bitmap
}

TEST(Dc, ReportsNinetySixDotsPerInchAndTheTargetSize) {
    Bitmap bmp(33, 17);
    EXPECT_EQ(ScreenLogPixelsY(), 96);
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), HORZRES), 33);
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), VERTRES), 17);
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), BITSPIXEL), 32);
    // The reported depth follows the target's present format and is not fixed when the canvas is
    // made.
    bmp.ConvertToDib24();
    EXPECT_EQ(GetDeviceCaps(CanvasOf(bmp), BITSPIXEL), 24);
}

TEST(Dc, SaveAndRestoreBringBackStateAndClip) {
    Bitmap bmp(6, 6);
    HDC dc = CreateBitmapDC(&bmp);
    const int level = SaveDC(dc);
    SetTextColor(dc, kRed);
    SetStretchBltMode(dc, HALFTONE);
    IntersectClipRect(dc, 0, 0, 1, 1);
    // The clip was cut while the origin was still (0, 0), so it stays on pixel (0, 0). Logical (0,
    // 0) now means pixel (2, 2), which lies outside it.
    SetViewportOrgEx(dc, 2, 2, nullptr);
    EXPECT_EQ(SetPixel(dc, 0, 0, kRed), CLR_INVALID);
    ASSERT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
    EXPECT_EQ(SetPixel(dc, 5, 5, kBlue), kBlue);
    EXPECT_EQ(bmp.PixelAt(5, 5), kBlue);
    // Restoring removes the saved level, so the same number cannot be used twice.
    EXPECT_FALSE(RestoreDC(dc, level));  // already popped
    DeleteDC(dc);
}
