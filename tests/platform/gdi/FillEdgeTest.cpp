// Fills, lines and the classic 3-D edges, checked pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/SysColors.h"

using namespace platform;

namespace {

// Draws fills, edges and lines on small bitmaps and compares the result as rows of letters, so a
// failure prints the whole picture. Where a test first fills the bitmap with green, a G marks a
// pixel that no call touched. Rectangles leave out their right and bottom edges, and lines leave
// out their end point; much of what is expected here rests on those two rules. The greys, black
// and white match the classic system colours.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The bitmap as rows of letters: K black, W white, S shadow grey, L light
// grey (button face), G green, ? anything else.
std::vector<std::string> Letters(const Bitmap& bmp) {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x) {
            // The labels only compile because RGB is a constant expression.
            switch (bmp.PixelAt(x, y)) {
            case RGB(0, 0, 0): row += 'K'; break;
            case RGB(255, 255, 255): row += 'W'; break;
            case RGB(128, 128, 128): row += 'S'; break;
            case RGB(192, 192, 192): row += 'L'; break;
            case kGreen: row += 'G'; break;
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(DrawEdge, ClassicEdgesDrawTheirFourColoursWithBottomRightCorners) {
    struct Case {
        unsigned edge;
        std::vector<std::string> expected;
    };
    // Two nested rings, each one pixel wide, leave only the centre green. In each ring the right
    // and bottom sides own the shared corners, so the top row of the raised edge, LLLLK, already
    // ends in black.
    const Case cases[] = {
        {EDGE_RAISED, {"LLLLK", "LWWSK", "LWGSK", "LSSSK", "KKKKK"}},
        {EDGE_SUNKEN, {"SSSSW", "SKKLW", "SKGLW", "SLLLW", "WWWWW"}},
        {EDGE_ETCHED, {"SSSSW", "SWWSW", "SWGSW", "SSSSW", "WWWWW"}},
    };
    for (const Case& c : cases) {
        Bitmap bmp(5, 5);
        bmp.Fill(kGreen);
        RECT r{0, 0, 5, 5};
        ASSERT_TRUE(DrawEdge(CanvasOf(bmp), &r, c.edge, BF_RECT));
        EXPECT_EQ(Letters(bmp), c.expected) << c.edge;
        EXPECT_EQ(r, (RECT{0, 0, 5, 5}));  // no BF_ADJUST: unchanged
    }
}

TEST(DrawEdge, AdjustShrinksTheRectangleAndMiddleFillsTheFace) {
    Bitmap bmp(6, 5);
    bmp.Fill(kGreen);
    RECT r{0, 0, 6, 5};
    // Each side moves in by the two rings: 6 by 5 shrinks to columns 2 and 3 of row 2, and the
    // middle fill covers just those two pixels.
    DrawEdge(CanvasOf(bmp), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
    EXPECT_EQ(r, (RECT{2, 2, 4, 3}));
    EXPECT_EQ(bmp.PixelAt(2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(bmp.PixelAt(3, 2), GetSysColor(COLOR_BTNFACE));
}

TEST(DrawEdge, OnlyTheNamedSidesAreDrawn) {
    Bitmap bmp(4, 4);
    bmp.Fill(kGreen);
    RECT r{0, 0, 4, 4};
    // The outer edge alone is one ring, and only the bottom side is named, so bottom goes from 4
    // to 3 and the other sides stay.
    DrawEdge(CanvasOf(bmp), &r, BDR_SUNKENOUTER, BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"GGGG", "GGGG", "GGGG", "WWWW"}));
    EXPECT_EQ(r, (RECT{0, 0, 4, 3}));
}

TEST(Frame3D, DrawsNestedOutlinesAndShrinksTheRectangle) {
    Bitmap bmp(6, 6);
    bmp.Fill(kGreen);
    RECT r{0, 0, 6, 6};
    // Each of the two outlines moves the rectangle in by one pixel per side. The second colour
    // takes the top right and bottom left corners, as WWWWWS shows.
    Frame3D(CanvasOf(bmp), r, RGB(255, 255, 255), 0xFF000010 /* shadow */, 2);
    EXPECT_EQ(r, (RECT{2, 2, 4, 4}));
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"WWWWWS", "WWWWSS", "WWGGSS", "WWGGSS", "WSSSSS", "SSSSSS"}));
}

TEST(Fill, BrushesPaintAndTheHollowBrushPaintsNothing) {
    Bitmap bmp(4, 3);
    bmp.Fill(kGreen);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT r{1, 1, 3, 3};
    FillRect(CanvasOf(bmp), &r, white);
    RECT all{0, 0, 4, 3};
    // This covers the whole picture, so a hollow brush that painted at all would erase the white
    // block.
    FillRect(CanvasOf(bmp), &all, GetStockBrush(NULL_BRUSH));
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"GGGG", "GWWG", "GWWG"}));
    // The frame is one pixel thick, which on three rows leaves only the middle two pixels of row 1
    // showing the earlier white fill.
    FrameRect(CanvasOf(bmp), &all, GetSysColorBrush(COLOR_3DDKSHADOW));
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"KKKK", "KWWK", "KKKK"}));
    EXPECT_TRUE(DeleteObject(white));
    // Stock and system brushes are shared, so deleting them is refused, unlike the brush created
    // above.
    EXPECT_FALSE(DeleteObject(GetStockBrush(NULL_BRUSH)));
    EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
}

TEST(Fill, SolidRectResolvesSystemColoursAndFocusRectUndoesItself) {
    Bitmap bmp(5, 4);
    // The high bit makes this a system colour, with its index in the low byte: 0x0F is the button
    // face, hence L.
    FillSolidRect(CanvasOf(bmp), RECT{0, 0, 5, 4}, 0xFF00000F);
    EXPECT_EQ(Letters(bmp)[0], "LLLLL");
    RECT r{0, 0, 5, 4};
    DrawFocusRect(CanvasOf(bmp), &r);
    const auto dotted = Letters(bmp);
    EXPECT_EQ(dotted[0].find('L'), 1u);  // every other pixel changed
    EXPECT_NE(dotted[0][0], 'L');
    EXPECT_EQ(dotted[1][2], 'L');  // the inside is left alone
    // The dots are inverted, not painted, so drawing the same rectangle again restores every
    // pixel.
    DrawFocusRect(CanvasOf(bmp), &r);
    for (const auto& row : Letters(bmp)) EXPECT_EQ(row, "LLLLL");
}

TEST(Lines, LineToLeavesOutItsEndPointAndRectangleOutlinesAndFills) {
    Bitmap bmp(5, 5);
    bmp.Fill(kGreen);
    HDC dc = CanvasOf(bmp);
    MoveToEx(dc, 0, 0, nullptr);
    // The end point (4, 0) is not drawn but becomes the current position. The next line starts
    // there and paints it, and only (4, 4) stays green.
    LineTo(dc, 4, 0);
    LineTo(dc, 4, 4);
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"KKKKK", "GGGGK", "GGGGK", "GGGGK", "GGGGG"}));

    bmp.Fill(kGreen);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(dc, pen);
    SelectObject(dc, GetStockBrush(BLACK_BRUSH));
    // Right and bottom are excluded, so the outline runs through columns and rows 0 to 3, and the
    // black brush fills the 2 by 2 inside.
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"WWWWG", "WKKWG", "WKKWG", "WWWWG", "GGGGG"}));
    // The canvas outlives this pen, so another one is selected before the pen is deleted.
    SelectObject(dc, GetStockPen(BLACK_PEN));
    DeleteObject(pen);
}

TEST(Lines, DiagonalLinesStepOnePixelAtATime) {
    Bitmap bmp(4, 4);
    bmp.Fill(kGreen);
    POINT points[] = {{0, 0}, {3, 3}, {3, 0}};
    // The first segment stops before (3, 3), and the second starts there and stops before (3, 0).
    // The joint is therefore painted and the top right corner stays green.
    Polyline(CanvasOf(bmp), points, 3);
    EXPECT_EQ(Letters(bmp), (std::vector<std::string>{"KGGG", "GKGK", "GGKK", "GGGK"}));
}
