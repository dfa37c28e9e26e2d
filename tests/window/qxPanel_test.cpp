// The panel element: bevel pixels, the inset of docked children, clicks.
#include "window/qxPanel.h"

#include "WindowTesting.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"

namespace {

using namespace platform;
using namespace wtest;

// Each test makes its form first and its panel second, so the panel is destroyed before the window
// it sits in.
class PanelTest : public WindowTest {
protected:
    // Every property is set before Setup() creates the window, and the message loop then runs
    // until idle so that the panel is painted before a test reads its pixels.
    std::unique_ptr<TQXPanel> MakePanel(HWND parent, int32_t w, int32_t h) {
        auto panel = std::make_unique<TQXPanel>(parent);
        panel->Left = 5;
        panel->Top = 5;
        panel->Width = w;
        panel->Height = h;
        // The tests expect this value to show as GetSysColor(COLOR_BTNFACE), not as a literal RGB
        // colour.
        panel->Color = 0xFF00000F;
        panel->Font = MakeFont("MS Sans Serif", 8, 0, 0, 1);
        panel->BorderWidth = 1;
        panel->InnerBevel = 2;
        panel->OuterBevel = 0;
        panel->BevelWidth = 1;
        panel->Setup();
        display.RunUntilIdle();
        return panel;
    }
    // Halves each channel before adding, so a sum stays within a byte: 255 and 192 give 127 + 96 =
    // 223. Both halves round down, and the pixel comparisons are exact, so the painted bevel has
    // to round the same way.
    static COLORREF Half(COLORREF a, COLORREF b) {
        return RGB(GetRValue(a) / 2 + GetRValue(b) / 2, GetGValue(a) / 2 + GetGValue(b) / 2,
                   GetBValue(a) / 2 + GetBValue(b) / 2);
    }
};

TEST_F(PanelTest, Panel_RaisedInnerBevelInsideAOnePixelFrame) {
    auto form = MakeForm();
    auto panel = MakePanel(form->Control(), 176, 144);
    const HWND h = panel->Control();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = Half(RGB(255, 255, 255), face);
    const COLORREF dark = Half(RGB(0, 0, 0), face);
    // The frame: the panel colour all round.
    EXPECT_EQ(display.Pixel(h, {0, 0}), face);
    EXPECT_EQ(display.Pixel(h, {90, 0}), face);
    EXPECT_EQ(display.Pixel(h, {175, 70}), face);
    EXPECT_EQ(display.Pixel(h, {90, 143}), face);
    // The raised bevel: light left and top, dark right and bottom.
    EXPECT_EQ(display.Pixel(h, {1, 70}), light);
    EXPECT_EQ(display.Pixel(h, {90, 1}), light);
    // The frame takes the outermost pixel, so the right bevel is column 176 - 2 = 174 and the
    // bottom one is row 144 - 2 = 142.
    EXPECT_EQ(display.Pixel(h, {174, 70}), dark);
    EXPECT_EQ(display.Pixel(h, {90, 142}), dark);
    // Inside: the panel colour.
    EXPECT_EQ(display.Pixel(h, {90, 70}), face);
    EXPECT_EQ(display.Pixel(h, {2, 2}), face);

    // Resized, the bevel follows the new edges.
    SetWindowPos(h, 0, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
    // The resize has to be painted before the pixels are read again.
    display.RunUntilIdle();
    // At 100 by 60 the dark edges move to column 98 and row 58, and column 99 is frame again.
    EXPECT_EQ(display.Pixel(h, {98, 30}), dark);
    EXPECT_EQ(display.Pixel(h, {50, 58}), dark);
    EXPECT_EQ(display.Pixel(h, {99, 30}), face);
}

TEST_F(PanelTest, Panel_DockedChildrenSitInsideTheBevelUndockedOnesWhereTheySay) {
    auto form = MakeForm();
    auto panel = MakePanel(form->Control(), 176, 144);
    // One pixel of BorderWidth plus one of BevelWidth for the inner bevel; the outer bevel is off
    // and adds nothing.
    EXPECT_EQ(panel->DockMargin(), 2);
    auto docked = std::make_unique<TestWin>(panel->Control());
    docked->Align = 5;
    docked->Setup();
    // No Align is set here, so the child keeps its own place and size and may cover the bevel.
    auto placed = std::make_unique<TestWin>(panel->Control());
    placed->Width = 176;
    placed->Height = 144;
    placed->Setup();
    RECT r{};
    GetWindowRect(docked->Control(), &r);
    // GetWindowRect answers in screen coordinates, so the panel's client origin is converted to
    // the same system before comparing.
    POINT origin{0, 0};
    ClientToScreen(panel->Control(), &origin);
    // Two pixels are lost on each side: 176 - 2 = 174 and 144 - 2 = 142.
    EXPECT_EQ(r, (RECT{origin.x + 2, origin.y + 2, origin.x + 174, origin.y + 142}));
    GetWindowRect(placed->Control(), &r);
    EXPECT_EQ(r, (RECT{origin.x, origin.y, origin.x + 176, origin.y + 144}));
}

TEST_F(PanelTest, Panel_ClickFiresOnClickAndBorderGivesTheFrameStyles) {
    auto form = MakeForm();
    auto panel = std::make_unique<TQXPanel>(form->Control());
    panel->Width = 100;
    panel->Height = 50;
    panel->PanelBorder = 1;
    panel->Caption = "Caption";
    panel->Setup();
    EXPECT_TRUE(GetWindowLongPtrA(panel->Control(), GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongPtrA(panel->Control(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindowTextString(panel->Control()), "Caption");
    Recorder clicks;
    // The link is set after Setup(), so the panel has to look at OnClick when the click comes, not
    // when the window is made.
    panel->OnClick = clicks.Link();
    display.Click(panel->Control(), {10, 10});
    EXPECT_EQ(clicks.Count(), 1);
}

}  // namespace
