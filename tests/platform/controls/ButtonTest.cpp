// Push buttons and radio buttons driven with injected mouse and keys.
#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "tests/platform/controls/ControlTesting.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace buttonTest {

using namespace platform;

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
// Inverting a face channel gives 255 - 192 = 63, which is how the tests recognise a focus dot on
// the button face.
constexpr COLORREF kInvertedFace = RGB(63, 63, 63);  // a dot of the focus rectangle

class ButtonTest : public controltest::ControlTest {
protected:
    // The button is 80 by 25 pixels wherever `y` puts it, so its client coordinates run from (0,
    // 0) to (79, 24); the pixel samples and mouse positions below count on that size. The default
    // id 7 is the value the first test looks for in WM_COMMAND.
    HWND Push(uint32_t style = BS_PUSHBUTTON, LONG_PTR id = 7, int y = 10) {
        return Make(kButtonClass, "OK", style, RECT{10, y, 90, y + 25}, 0, id);
    }
    // No id is passed, so radio buttons share id 0 and are told apart by window handle, which is
    // what Commands filters on.
    HWND Radio(HWND parent, int y, uint32_t style = BS_AUTORADIOBUTTON) {
        return Make(kButtonClass, "Radio", style, RECT{10, y, 150, y + 20}, parent);
    }
    static bool Checked(HWND h) { return SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

}  // namespace

TEST_F(ButtonTest, PushButtonClicksOnlyWhenReleasedInside) {
    const HWND b = Push();
    // x = 200 lies beyond the 80-pixel width, so this release falls outside the button and must
    // send nothing to the form.
    display.Press(b, POINT{5, 5});
    display.MoveMouse(b, POINT{200, 5});  // dragged off: no longer pressed
    display.Release(b, POINT{200, 5});
    EXPECT_TRUE(Commands(b).empty());

    // The log still holds the first gesture's messages, but none came from this button, so the
    // single BN_CLICKED expected below belongs to this second gesture.
    display.Press(b, POINT{5, 5});
    display.MoveMouse(b, POINT{200, 5});
    display.MoveMouse(b, POINT{40, 12});  // and back in
    display.Release(b, POINT{40, 12});
    ASSERT_EQ(Commands(b), (std::vector<uint16_t>{BN_CLICKED}));
    // WM_COMMAND carries the control id in the low word of wParam and the notification code in the
    // high word. The ASSERT above ends the test early if no command was logged, so Last is
    // dereferenced only after one was.
    EXPECT_EQ(LOWORD(log.Last(form, WM_COMMAND)->wParam), 7);
    EXPECT_EQ(GetFocus(), b) << "a press gives the button the focus";
}

TEST_F(ButtonTest, PushButtonLooksPressedOnlyWhileHeldInside) {
    const HWND b = Push();
    // The raised edge's light outline sits under the black outline of the
    // focused button; pressed, a shadow outline replaces it.
    display.Press(b, POINT{40, 12});
    EXPECT_EQ(display.Pixel(b, POINT{1, 1}), kShadow);
    // The mouse button is still down here; leaving the window is enough to bring the raised look
    // back before any release.
    display.MoveMouse(b, POINT{200, 12});
    EXPECT_EQ(display.Pixel(b, POINT{1, 1}), kFace);
    display.Release(b, POINT{200, 12});
    EXPECT_EQ(display.Pixel(b, POINT{1, 1}), kFace);
    EXPECT_EQ(display.Pixel(b, POINT{0, 0}), RGB(0, 0, 0)) << "focused: black outline";
}

TEST_F(ButtonTest, SpaceAndEnterClickTheFocusedButton) {
    const HWND b = Push();
    SetFocus(b);
    // Holding Space draws the same shadow outline as a mouse press but sends nothing yet. The log
    // is not cleared in this test, so the counts run on: 0 while held, 1 after the key goes up, 2
    // after Enter, and still 2 after 'A'.
    display.KeyDown(VK_SPACE);
    EXPECT_TRUE(Commands(b).empty()) << "Space clicks when released";
    EXPECT_EQ(display.Pixel(b, POINT{1, 1}), kShadow);
    display.KeyUp(VK_SPACE);
    EXPECT_EQ(Commands(b).size(), 1u);
    display.PressKey(VK_RETURN);
    EXPECT_EQ(Commands(b).size(), 2u);
    display.PressKey('A');
    EXPECT_EQ(Commands(b).size(), 2u);
}

TEST_F(ButtonTest, FocusRectangleShowsOnlyWithTheFocus) {
    const HWND b = Push();
    // A second button is needed to hold the focus, so that `b` can first be checked without it.
    const HWND other = Push(BS_PUSHBUTTON, 8, 50);
    SetFocus(other);
    display.RunUntilIdle();
    // The strip is the single row y = 4 across the full width, where the top edge of the focus
    // rectangle runs. A dotted line inverts just part of that row, hence a lower bound of 20
    // rather than an exact count.
    EXPECT_EQ(CountColor(b, RECT{0, 4, 80, 5}, kInvertedFace), 0);
    SetFocus(b);
    display.RunUntilIdle();
    EXPECT_GT(CountColor(b, RECT{0, 4, 80, 5}, kInvertedFace), 20);
}

TEST_F(ButtonTest, DisabledButtonShowsGreyTextAndIgnoresClicks) {
    const HWND b = Push();
    // Four pixels are left out on every side (80 - 76 and 25 - 21), which keeps the dark edge
    // lines out of the count and leaves the caption's ink.
    const RECT caption{4, 4, 76, 21};
    EXPECT_GT(CountDarker(b, caption, 0x30), 3) << "black text";
    EnableWindow(b, false);
    display.RunUntilIdle();
    // The threshold goes up from 0x30 to 0x70, so even a half-dark pixel left over from the black
    // caption would fail the check.
    EXPECT_EQ(CountDarker(b, caption, 0x70), 0);
    EXPECT_GT(CountColor(b, caption, GetSysColor(COLOR_GRAYTEXT)), 0) << "grey text";
    display.Click(b, POINT{40, 12});
    EXPECT_TRUE(Commands(b).empty());
}

TEST_F(ButtonTest, FlatStyleDrawsAPlainOutline) {
    const HWND b = Push(BS_PUSHBUTTON | BS_FLAT);
    // The test does not focus the button, so the black corners come from BS_FLAT and not from the
    // focus outline. (79, 24) is the last pixel of the 80 by 25 button.
    EXPECT_EQ(display.Pixel(b, POINT{0, 0}), RGB(0, 0, 0));
    EXPECT_EQ(display.Pixel(b, POINT{1, 1}), kFace);
    EXPECT_EQ(display.Pixel(b, POINT{79, 24}), RGB(0, 0, 0));
}

TEST_F(ButtonTest, RadioButtonsGroupPerParentWindow) {
    const HWND inner = testwin::MakeChild(form, RECT{200, 0, 400, 200});
    // Declarators in one statement are initialised left to right, so `a` and `d` are created first
    // in their parents, and that makes them the ones that start checked.
    const HWND a = Radio(form, 10), b = Radio(form, 40), c = Radio(form, 70);
    const HWND d = Radio(inner, 10), e = Radio(inner, 40);
    EXPECT_TRUE(Checked(a));
    EXPECT_FALSE(Checked(b));
    EXPECT_FALSE(Checked(c));
    EXPECT_TRUE(Checked(d)) << "the first radio button of each parent starts checked";
    EXPECT_FALSE(Checked(e));

    display.Click(b, POINT{5, 10});
    EXPECT_FALSE(Checked(a));
    EXPECT_TRUE(Checked(b));
    EXPECT_FALSE(Checked(c));
    EXPECT_TRUE(Checked(d)) << "another parent's group is left alone";
    EXPECT_EQ(Commands(b), (std::vector<uint16_t>{BN_CLICKED}));
}

TEST_F(ButtonTest, RadioButtonsUncheckedByTheirOwnerStayUncheckedUntilClicked) {
    const HWND a = Radio(form, 10), b = Radio(form, 40);
    // Clearing both leaves the group with nothing checked; the initial check given to the first
    // button must not come back by itself.
    SendMessageA(a, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(b, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(Checked(a));
    EXPECT_FALSE(Checked(b));
    display.Click(a, POINT{5, 10});
    EXPECT_TRUE(Checked(a));
    EXPECT_FALSE(Checked(b));
    display.Click(a, POINT{5, 10});
    EXPECT_TRUE(Checked(a)) << "clicking a checked radio button keeps it checked";
    EXPECT_EQ(Commands(a).size(), 2u);
}

TEST_F(ButtonTest, PlainRadioButtonOnlyNotifies) {
    // BS_RADIOBUTTON leaves the check mark to the owner: a click on `b` sends BN_CLICKED, but `a`
    // keeps the mark it got as first in the group.
    const HWND a = Radio(form, 10, BS_RADIOBUTTON), b = Radio(form, 40, BS_RADIOBUTTON);
    display.Click(b, POINT{5, 10});
    EXPECT_TRUE(Checked(a));
    EXPECT_FALSE(Checked(b));
    EXPECT_EQ(Commands(b), (std::vector<uint16_t>{BN_CLICKED}));
}

TEST_F(ButtonTest, CheckedRadioShowsItsDot) {
    const HWND a = Radio(form, 10), b = Radio(form, 40);
    // The dot's centre: the circle is 12 pixels, centred in the 20-pixel height.
    const POINT dot{5, 4 + 5};
    // (20 - 12) / 2 = 4 is the top of the circle and 5 more reaches its middle, so the sample is
    // (5, 9): black with a dot, white without.
    EXPECT_EQ(display.Pixel(a, dot), RGB(0, 0, 0));
    EXPECT_EQ(display.Pixel(b, dot), RGB(255, 255, 255));
    // x = 60 is well to the right of the circle, so this also shows that the caption area takes
    // clicks.
    display.Click(b, POINT{60, 10});
    EXPECT_EQ(display.Pixel(a, dot), RGB(255, 255, 255));
    EXPECT_EQ(display.Pixel(b, dot), RGB(0, 0, 0));
}

}  // namespace buttonTest
