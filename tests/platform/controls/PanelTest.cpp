// The panel's bevels, frame, caption and colours on the screen.
#include <gtest/gtest.h>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PanelPaint.h"
#include "platform/controls/Static.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTesting.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace panelTest {

using namespace platform;

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
// Halves are truncated before they are added: 192 / 2 + 0 = 96 here, and 96 + 127 = 223 for the
// light colour.
constexpr COLORREF kDark = RGB(96, 96, 96);      // face and black, halved and summed
constexpr COLORREF kLight = RGB(223, 223, 223);  // face and white

class PanelTest : public controltest::ControlTest {
protected:
    // The panel receives its look through the creation parameter, as the address of this
    // function's own argument, which stops being valid when Panel returns.
    HWND Panel(PANELLOOK look, RECT r = RECT{10, 10, 110, 70}, uint32_t style = 0, uint32_t ex = 0) {
        const HWND h = CreateWindowExA(ex, kPanelClass, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, Width(r),
                                       Height(r), form, 0, &look);
        display.RunUntilIdle();
        return h;
    }
    // The colours along the diagonal from the top-left corner inwards.
    std::vector<COLORREF> Diagonal(HWND h, int n) {
        // Each step inwards moves one pixel from both the left and the top edge, so the list shows
        // every layer in order, from the outside in.
        std::vector<COLORREF> out;
        for (int i = 0; i < n; ++i) out.push_back(display.Pixel(h, POINT{i, i}));
        return out;
    }
    std::vector<COLORREF> DiagonalFromBottomRight(HWND h, int n) {
        RECT c;
        GetClientRect(h, &c);
        std::vector<COLORREF> out;
        // `right` and `bottom` are one past the last pixel, so counting starts at 1: in a 100 by
        // 60 panel the first sample is (99, 59).
        for (int i = 1; i <= n; ++i) out.push_back(display.Pixel(h, POINT{c.right - i, c.bottom - i}));
        return out;
    }
};

}  // namespace

TEST(PanelPaint, AverageHalvesEachChannelAndSums) {
    EXPECT_EQ(AverageColor(RGB(192, 192, 192), RGB(0, 0, 0)), RGB(96, 96, 96));
    EXPECT_EQ(AverageColor(RGB(192, 192, 192), RGB(255, 255, 255)), RGB(223, 223, 223));
    // Odd and uneven channels show the truncation: 101 / 2 + 127 = 50 + 127 = 177, then 75 + 127 =
    // 202 and 100 + 127 = 227.
    EXPECT_EQ(AverageColor(RGB(101, 151, 201), RGB(255, 255, 255)), RGB(177, 202, 227));
}

TEST(PanelPaint, InsetCountsOnlyThePresentBevelsAndTheLow16Bits) {
    // A present bevel adds the bevel width and the border width is added once: 1 + 1 = 2 here, and
    // 2 + 2 + 3 = 7 with both bevels. In the last case there is no bevel, so the 5 is ignored, and
    // 0x10004 cut to 16 bits leaves 4.
    EXPECT_EQ(PanelInset(PANELLOOK{kBevelNone, kBevelRaised, 1, 1, 0}), 2);
    EXPECT_EQ(PanelInset(PANELLOOK{kBevelLowered, kBevelRaised, 2, 3, 0}), 7);
    EXPECT_EQ(PanelInset(PANELLOOK{kBevelNone, kBevelNone, 5, 0x10004, 0}), 4);
}

TEST_F(PanelTest, RaisedInnerBevelSitsInsideAOnePixelFrame) {
    const HWND h = Panel(PANELLOOK{kBevelNone, kBevelRaised, 1, 1, kPanelAlignLeft});
    EXPECT_EQ(Diagonal(h, 3), (std::vector<COLORREF>{kFace, kLight, kFace}));
    EXPECT_EQ(DiagonalFromBottomRight(h, 3), (std::vector<COLORREF>{kFace, kDark, kFace}));
    // The corner where top meets right takes the bottom-right colour.
    EXPECT_EQ(display.Pixel(h, POINT{98, 1}), kDark);
    RECT content{};
    SendMessageA(h, PM_GETCONTENTRECT, 0, LPARAM(&content));
    // The content starts past the frame and the bevel, 1 + 1 = 2 pixels in from each side of the
    // 100 by 60 panel.
    EXPECT_EQ(content, (RECT{2, 2, 98, 58}));
}

TEST_F(PanelTest, BevelsAndFrameLayerFromTheOutsideIn) {
    const HWND h = Panel(PANELLOOK{kBevelLowered, kBevelRaised, 2, 3, kPanelAlignLeft});
    // Two pixels of lowered outer bevel, three of frame and two of raised inner bevel, then the
    // interior. A lowered bevel is dark at the top left and light at the bottom right; a raised
    // one is the reverse, so the second list swaps the two colours.
    EXPECT_EQ(Diagonal(h, 8), (std::vector<COLORREF>{kDark, kDark, kFace, kFace, kFace, kLight, kLight, kFace}));
    EXPECT_EQ(DiagonalFromBottomRight(h, 8),
              (std::vector<COLORREF>{kLight, kLight, kFace, kFace, kFace, kDark, kDark, kFace}));
}

TEST_F(PanelTest, BevelColoursFollowThePanelColour) {
    const HWND h = Panel(PANELLOOK{kBevelRaised, kBevelNone, 1, 0, kPanelAlignLeft});
    // The bevel shades are expected to be mixed from the new colour: 101 / 2 = 50 on the dark
    // side, and 50 + 127 = 177 on the light side.
    SendMessageA(h, CCM_SETBKCOLOR, 0, LPARAM(RGB(101, 151, 201)));
    display.RunUntilIdle();
    EXPECT_EQ(display.Pixel(h, POINT{0, 0}), RGB(177, 202, 227));
    EXPECT_EQ(display.Pixel(h, POINT{99, 59}), RGB(50, 75, 100));
    EXPECT_EQ(display.Pixel(h, POINT{1, 1}), RGB(101, 151, 201));
}

TEST_F(PanelTest, ResizingRepaintsTheBevelsAtTheNewSize) {
    const HWND h = Panel(PANELLOOK{kBevelNone, kBevelRaised, 1, 1, kPanelAlignLeft});
    MoveWindow(h, 10, 10, 150, 90, true);
    display.RunUntilIdle();
    // With a one-pixel frame in the 150 by 90 panel, the bevel's corner moves to (148, 88). (98,
    // 58) was that corner at the old size, so a stale dark pixel there would mean the interior was
    // not repainted.
    EXPECT_EQ(display.Pixel(h, POINT{148, 88}), kDark);
    EXPECT_EQ(display.Pixel(h, POINT{98, 58}), kFace) << "the old corner is inside now";
    EXPECT_EQ(display.Pixel(h, POINT{1, 87}), kLight);
    EXPECT_EQ(display.Pixel(h, POINT{1, 88}), kDark) << "bottom-left corner: the bottom side";
}

TEST_F(PanelTest, TransparentPanelKeepsItsBevelsOverTheParent) {
    testwin::SetFill(form, RGB(255, 0, 0));
    const HWND h =
        Panel(PANELLOOK{kBevelNone, kBevelRaised, 1, 1, kPanelAlignLeft}, RECT{10, 10, 110, 70}, 0, WS_EX_TRANSPARENT);
    // The bevel is still mixed from the grey face, 96 + 127 = 223, and not from the red that shows
    // through the interior.
    EXPECT_EQ(display.Pixel(h, POINT{1, 1}), kLight);
    EXPECT_EQ(display.Pixel(h, POINT{50, 30}), RGB(255, 0, 0));
}

TEST_F(PanelTest, CaptionIsCentredVerticallyAndAlignedAsAsked) {
    const HWND h = Panel(PANELLOOK{kBevelNone, kBevelNone, 0, 0, kPanelAlignRight});
    SetWindowTextA(h, "Caption");
    display.RunUntilIdle();
    const Picture shot = Snapshot(h);
    // The starting values are outside the 100 by 60 panel. If no ink is found they stay as they
    // are, and the vertical check fails with (1000 - 1) / 2 = 499 against 30, so a missing caption
    // cannot pass.
    int left = 1000, top = 1000, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (GetRValue(shot.At(x, y)) < 0x40) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(left, 50) << "right-aligned";
    EXPECT_NEAR((top + bottom) / 2, 30, 3);
}

TEST_F(PanelTest, ChildrenTakeThePanelColour) {
    const HWND h = Panel(PANELLOOK{kBevelNone, kBevelNone, 0, 0, kPanelAlignLeft});
    SendMessageA(h, CCM_SETBKCOLOR, 0, LPARAM(RGB(0, 128, 0)));
    // The label has no text, so the sampled pixel shows its background, which has to come from the
    // parent panel's green.
    const HWND label = Make(kStaticClass, "", SS_LEFT, RECT{10, 10, 50, 30}, h);
    EXPECT_EQ(display.Pixel(label, POINT{5, 5}), RGB(0, 128, 0));
}

TEST_F(PanelTest, BorderStyleGivesTheWindowFrameAndShrinksTheClientArea) {
    const HWND h = Panel(PANELLOOK{kBevelNone, kBevelNone, 0, 0, kPanelAlignLeft}, RECT{10, 10, 110, 70}, WS_BORDER,
                         WS_EX_CLIENTEDGE);
    RECT client, window;
    GetClientRect(h, &client);
    GetWindowRect(h, &window);
    // Each side loses 1 pixel to the line border and 2 to the sunken edge, 6 over the whole width.
    EXPECT_EQ(Width(client), 100 - 6);
    // The sunken edge begins with grey when it stands alone, so black at the outermost corner
    // shows that the line border lies outside it.
    EXPECT_EQ(display.Pixel(POINT{window.left, window.top}), RGB(0, 0, 0));
}

}  // namespace panelTest
