// The static text control: notifications, alignment, wrapping,
// transparency and measuring.
#include <gtest/gtest.h>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/Static.h"
#include "platform/gdi/SysColors.h"
#include "platform/os/Cp1251.h"
#include "platform/text/Font.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTesting.h"

using namespace platform;

namespace {

// Checks a static text control by what a user would see and what its parent is told: command
// notifications, drawn pixels and measured sizes. Label creates a control on the fixture's form,
// and InkOf takes a picture of it and reduces that to the bounds of the dark pixels, so alignment
// and wrapping are judged from the drawing and not from the control's own state. Mouse tests drive
// the shared display, then compare the commands recorded for the control with the presses logged
// for the form.
class StaticTest : public controltest::ControlTest {
protected:
    HWND Label(const char* text, uint32_t style, RECT r = RECT{10, 10, 210, 40}, uint32_t ex = 0) {
        return Make(kStaticClass, text, style, r, 0, 3, ex);
    }
    // Rows and columns of the client area holding ink.
    struct Ink {
        int left = -1, right = -1, top = -1, bottom = -1;
    };
    // Scans the picture row by row. The bounds are inclusive client coordinates, and all four stay
    // -1 when nothing dark was drawn.
    Ink InkOf(HWND h) {
        const Picture shot = Snapshot(h);
        Ink ink;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const COLORREF c = shot.At(x, y);
                // A pixel is ink when both red and green are at most 0x60. The grey face (192, or
                // 0xC0) is skipped; blue is not looked at.
                if (GetRValue(c) > 0x60 || GetGValue(c) > 0x60) continue;
                // The left bound needs the extra test for -1, since no column is smaller than
                // that; the right bound starts below every column, so a plain comparison is
                // enough.
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
                // Rows come in rising order, so the first inked row is the top and the latest one
                // seen is the bottom.
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
        return ink;
    }
};

}  // namespace

TEST_F(StaticTest, NotifyingLabelReportsClicksAndPlainOneLetsThemThrough) {
    const HWND plain = Label("plain", SS_LEFT, RECT{10, 10, 110, 30});
    const HWND notify = Label("notify", SS_LEFT | SS_NOTIFY, RECT{10, 50, 110, 70});
    display.Click(plain, POINT{5, 5});
    EXPECT_TRUE(Commands(plain).empty());
    EXPECT_EQ(log.Count(form, WM_LBUTTONDOWN), 1) << "the press reached the form";
    display.Click(notify, POINT{5, 5});
    // The pointer arrived over the label first.
    EXPECT_EQ(Commands(notify), (std::vector<uint16_t>{STN_MOUSEENTER, STN_CLICKED}));
    // Still the one press from the plain label: the notifying label kept the second press to
    // itself.
    EXPECT_EQ(log.Count(form, WM_LBUTTONDOWN), 1);
}

TEST_F(StaticTest, MouseEnterAndLeaveAreReportedOncePerVisit) {
    const HWND h = Label("hover", SS_LEFT | SS_NOTIFY, RECT{10, 10, 110, 30});
    // Parks the pointer outside the label first, so that the next move is a real arrival.
    display.MoveMouse(form, POINT{200, 200});
    display.MoveMouse(h, POINT{5, 5});
    // A second move inside the label must not add another enter notification.
    display.MoveMouse(h, POINT{20, 6});
    EXPECT_EQ(Commands(h), (std::vector<uint16_t>{STN_MOUSEENTER}));
    display.MoveMouse(form, POINT{200, 200});
    display.MoveMouse(h, POINT{8, 8});
    display.MoveMouse(form, POINT{300, 200});
    // Reading the commands does not clear them, so the list starts with the enter already checked
    // above.
    EXPECT_EQ(Commands(h), (std::vector<uint16_t>{STN_MOUSEENTER, STN_MOUSELEAVE, STN_MOUSEENTER, STN_MOUSELEAVE}));
}

TEST_F(StaticTest, AlignmentPlacesTheText) {
    const Ink left = InkOf(Label("mid", SS_LEFT, RECT{10, 10, 210, 30}));
    const Ink centre = InkOf(Label("mid", SS_CENTER, RECT{10, 40, 210, 60}));
    const Ink right = InkOf(Label("mid", SS_RIGHT, RECT{10, 70, 210, 90}));
    EXPECT_LT(left.left, 3);
    // The label is 200 pixels wide, so the middle of centred ink should lie near column 100.
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 3);
    EXPECT_GT(right.right, 195);
}

TEST_F(StaticTest, TextWrapsUnlessTheNoWrapBitsAreSet) {
    const char* text = "several words that will not fit";
    // Both labels are 70 by 70 pixels and hold the same text, so the style bits alone decide the
    // number of lines.
    const Ink wrapped = InkOf(Label(text, SS_LEFT, RECT{10, 10, 80, 80}));
    const Ink single = InkOf(Label(text, SS_LEFTNOWORDWRAP, RECT{100, 10, 170, 80}));
    EXPECT_GT(wrapped.bottom - wrapped.top, 20) << "two lines or more";
    EXPECT_LT(single.bottom - single.top, 14);
}

TEST_F(StaticTest, TransparentLabelShowsTheParentAroundItsText) {
    // With a red form, any pixel the label leaves unpainted shows up as red.
    testwin::SetFill(form, RGB(255, 0, 0));
    const HWND solid = Label("a", SS_LEFT, RECT{10, 10, 60, 30});
    const HWND clear = Label("a", SS_LEFT, RECT{10, 40, 60, 60}, WS_EX_TRANSPARENT);
    // Column 40 of a label 50 pixels wide lies well to the right of the single letter, so this
    // reads background and not text.
    EXPECT_EQ(display.Pixel(solid, POINT{40, 10}), RGB(192, 192, 192));
    EXPECT_EQ(display.Pixel(clear, POINT{40, 10}), RGB(255, 0, 0));
    // The colour is passed as a reference to a system colour, not as an RGB value; the white
    // expected below shows that the control resolves it.
    SendMessageA(solid, CCM_SETBKCOLOR, 0, LPARAM(SysColorRef(COLOR_WINDOW)));
    SendMessageA(clear, CCM_SETBKCOLOR, 0, LPARAM(RGB(0, 0, 255)));
    display.RunUntilIdle();
    EXPECT_EQ(display.Pixel(solid, POINT{40, 10}), RGB(255, 255, 255)) << "own system colour";
    EXPECT_EQ(display.Pixel(clear, POINT{40, 10}), RGB(255, 0, 0)) << "transparency wins";
}

TEST_F(StaticTest, HollowBrushFromTheParentLeavesTheBackgroundAlone) {
    testwin::SetFill(form, RGB(0, 255, 0));
    // The answer is set before the label exists, so its first painting already gets the hollow
    // brush.
    testwin::SetAnswer(form, WM_CTLCOLORSTATIC, LRESULT(GetStockBrush(HOLLOW_BRUSH)));
    const HWND h = Label("a", SS_LEFT, RECT{10, 10, 60, 30});
    EXPECT_EQ(display.Pixel(h, POINT{40, 10}), RGB(0, 255, 0));
    SendMessageA(h, CCM_SETBKCOLOR, 0, LPARAM(RGB(0, 0, 255)));
    display.RunUntilIdle();
    EXPECT_EQ(display.Pixel(h, POINT{40, 10}), RGB(0, 0, 255)) << "an own colour wins";
}

TEST_F(StaticTest, MeasuringFollowsTextLinesAndFont) {
    // One label is reused for all the measurements, so differences come from the text and the
    // font.
    const HWND h = Label("", SS_LEFT);
    SIZE one{}, two{}, lines{}, big{};
    SetWindowTextA(h, "Уровень"_cp);
    ASSERT_TRUE(MeasureStaticText(h, &one));
    SetWindowTextA(h, "Уровень чёрно-белого"_cp);
    MeasureStaticText(h, &two);
    EXPECT_GT(two.cx, one.cx + 20);
    // A longer text without a line break widens the result but keeps the height of one line.
    EXPECT_EQ(two.cy, one.cy);
    SetWindowTextA(h, "a\nb");
    MeasureStaticText(h, &lines);
    // The height is an exact multiple of the line height: two lines measure twice the single one.
    EXPECT_EQ(lines.cy, 2 * one.cy);

    HFONT font = CreateFontFromStyle("MS Sans Serif", -16, kFontStyleBold, RUSSIAN_CHARSET);
    SendMessageA(h, WM_SETFONT, WPARAM(font), 1);
    EXPECT_EQ(HFONT(SendMessageA(h, WM_GETFONT, 0, 0)), font);
    SetWindowTextA(h, "Уровень"_cp);
    MeasureStaticText(h, &big);
    EXPECT_GT(big.cx, one.cx);
    EXPECT_GT(big.cy, one.cy);
    SIZE none{};
    EXPECT_FALSE(MeasureStaticText(form, &none)) << "not a static control";
    // The window goes first, so the font is no longer in use by the label when it is deleted.
    DestroyWindow(h);
    DeleteObject(font);
}
