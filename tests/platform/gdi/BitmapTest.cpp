// The bitmap object: sizes, formats, copies and taking over another bitmap.
#include <gtest/gtest.h>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"

using namespace platform;

// Checks the bitmap object both through its own pixel calls and through the DC from CanvasOf,
// which has to keep up when the size or format changes. A zero or negative side empties the whole
// bitmap: 5 by 0 reports width 0, not 5, and its canvas refuses pixels.
TEST(Bitmap, ZeroOrNegativeSizeGivesAnEmptyBitmap) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}}) {
        Bitmap bmp(w, h);
        EXPECT_TRUE(bmp.Empty());
        EXPECT_EQ(bmp.Width(), 0);
        EXPECT_EQ(SetPixel(CanvasOf(bmp), 0, 0, 0), CLR_INVALID);
    }
    HBITMAP made = CreateCompatibleBitmap(nullptr, 3, 2);
    EXPECT_FALSE(made->Empty());
    EXPECT_EQ(made->Format(), BitmapFormat::Device32);
    DeleteObject(made);
}

TEST(Bitmap, ConvertingTo24BitsKeepsThePixels) {
    Bitmap bmp(2, 1);
    // The three channels differ, so a conversion that swapped red and blue would fail.
    bmp.SetPixelAt(0, 0, RGB(1, 2, 3));
    bmp.SetPixelAt(1, 0, RGB(250, 128, 7));
    bmp.ConvertToDib24();
    EXPECT_EQ(bmp.Format(), BitmapFormat::Dib24);
    EXPECT_EQ(GetPixel(CanvasOf(bmp), 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(CanvasOf(bmp), 1, 0), RGB(250, 128, 7));
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    Bitmap a(3, 3), b;
    a.Fill(RGB(5, 5, 5));
    b.Assign(a);
    a.SetPixelAt(1, 1, 0);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.PixelAt(1, 1), RGB(5, 5, 5));
}

TEST(Bitmap, TakeOverMovesThePictureAndKeepsOwnDcsWorking) {
    Bitmap holder;
    // Taken while the holder is still empty. The same DC must later reach the new pixels, up to
    // the last one at (3, 1).
    HDC canvas = CanvasOf(holder);
    auto* loaded = new Bitmap(4, 2);
    loaded->Fill(RGB(9, 8, 7));
    holder.TakeOver(loaded);  // `loaded` is deleted
    EXPECT_EQ(holder.Width(), 4);
    EXPECT_EQ(holder.Height(), 2);
    EXPECT_EQ(GetPixel(canvas, 3, 1), RGB(9, 8, 7));
    // Null is accepted and leaves the present picture in place.
    holder.TakeOver(nullptr);
    EXPECT_EQ(holder.Width(), 4);
}
