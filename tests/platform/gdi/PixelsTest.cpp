// Single pixels and the system colours they may name.
#include <gtest/gtest.h>

#include "platform/gdi/Pixels.h"
#include "platform/gdi/SysColors.h"

using namespace platform;

// Checks colour values on single pixels: the system palette, values that name a palette entry
// instead of a colour, points outside the bitmap, and the layout in memory. A COLORREF keeps red
// in its low byte, so 0x800000 is dark blue and 0xE1FFFF a pale yellow. Indexes without an entry,
// such as -1 and 200, give 0, which cannot be told apart from black.
TEST(SysColors, ClassicPaletteHasTheStandardValues) {
    struct Case {
        int index;
        COLORREF color;
    };
    const Case cases[] = {
        {COLOR_BTNFACE, 0xC0C0C0},   {COLOR_WINDOW, 0xFFFFFF},        {COLOR_WINDOWTEXT, 0x000000},
        {COLOR_BTNSHADOW, 0x808080}, {COLOR_BTNHIGHLIGHT, 0xFFFFFF},  {COLOR_3DDKSHADOW, 0x000000},
        {COLOR_HIGHLIGHT, 0x800000}, {COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {COLOR_ACTIVECAPTION, 0x800000},
        {COLOR_GRAYTEXT, 0x808080},  {COLOR_BACKGROUND, 0x808000},    {COLOR_INFOBK, 0xE1FFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(200), 0u);
}

TEST(Pixels, NegativeColourWritesTheSystemColourOfItsLowByte) {
    struct Case {
        int32_t written;
        COLORREF stored;
    };
    // The sign bit selects the palette and the low byte the entry; the bits between are ignored.
    // So -251, which is 0xFFFFFF05, gives entry 5 just as 0x80000005 does.
    const Case cases[] = {
        {int32_t(0xFF000005), 0xFFFFFF},                    // the system window colour
        {int32_t(0x80000005), 0xFFFFFF}, {-251, 0xFFFFFF},  // 0xFFFFFF05
        {int32_t(0xFF00000F), 0xC0C0C0},                    // the button face
        {int32_t(0xFFFFFF10), 0x808080},                    // the button shadow
        {0x00336699, 0x00336699},                           // plain colours stay
    };
    Bitmap bmp(2, 2);
    for (const Case& c : cases) {
        bmp.Fill(RGB(1, 2, 3));
        // The answer is the colour stored, not the value passed in.
        EXPECT_EQ(SetPixel(CanvasOf(bmp), 1, 0, COLORREF(c.written)), c.stored);
        EXPECT_EQ(GetPixel(CanvasOf(bmp), 1, 0), c.stored) << std::hex << c.written;
        EXPECT_EQ(bmp.PixelAt(0, 0), RGB(1, 2, 3));
    }
}

TEST(Pixels, PointsOutsideTheBitmapAreRefused) {
    Bitmap bmp(11, 9);
    // These points lie one step past each edge: valid columns run from 0 to 10 and rows from 0 to
    // 8.
    for (POINT p : {POINT{11, 0}, POINT{0, 9}, POINT{-1, 0}, POINT{0, -1}}) {
        EXPECT_EQ(SetPixel(CanvasOf(bmp), p.x, p.y, RGB(255, 0, 0)), CLR_INVALID);
        EXPECT_EQ(GetPixel(CanvasOf(bmp), p.x, p.y), CLR_INVALID);
    }
    EXPECT_FALSE(SetPixelV(CanvasOf(bmp), 11, 0, 0));
    EXPECT_TRUE(SetPixelV(CanvasOf(bmp), 10, 8, 0));
}

TEST(Pixels, GetPixelAnswersTheColourRefLayout) {
    Bitmap bmp(1, 1);
    // Red is 0x99, green 0x66 and blue 0x33, so the stored word has its outer bytes swapped.
    SetPixel(CanvasOf(bmp), 0, 0, 0x00336699);
    EXPECT_EQ(GetPixel(CanvasOf(bmp), 0, 0), 0x00336699u);
    EXPECT_EQ(bmp.Row(0)[0], 0x00996633u);  // stored as 0x00RRGGBB
}
