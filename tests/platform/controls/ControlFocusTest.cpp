// The controls under Tab navigation: each takes the focus in turn, shows
// it, and handles the keys meant for it.
#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/TrackBar.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/WindowData.h"
#include "tests/platform/controls/ControlTesting.h"

using namespace platform;

namespace {

// One control of each kind sits on a form with Tab navigation switched on. The tests rely on Tab
// walking them in creation order: button, edit box, track bar.
class ControlFocusTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, because it creates `form`, which the next line and
        // each Make call use.
        ControlTest::SetUp();
        SetTabNavigation(form, true);
        button = Make(kButtonClass, "Go", WS_TABSTOP | BS_PUSHBUTTON, RECT{10, 10, 90, 35});
        edit = Make(kEditClass, "abc", WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 50, 150, 70}, 0, 0, WS_EX_CLIENTEDGE);
        bar = Make(kTrackBarClass, "", WS_TABSTOP | TBS_AUTOTICKS, RECT{10, 90, 170, 120});
        SetFocus(button);
        display.RunUntilIdle();
        // Clearing last drops whatever creation and the first focus change logged, so a test sees
        // its own notifications.
        log.Clear();
    }
    HWND button = 0, edit = 0, bar = 0;
};

}  // namespace

TEST_F(ControlFocusTest, TabWalksTheControlsAndEachHandlesItsKeys) {
    display.PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), edit);
    // 9 cannot be a position in the three-character text, so a message that wrote nothing back
    // would fail the checks.
    uint32_t start = 9, end = 9;
    SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u) << "tabbing in selects the text";
    EXPECT_EQ(end, 3u);
    // The text was selected on entry, so typing replaces "abc" and the result is "xy", not
    // "abcxy".
    display.Type("xy");
    EXPECT_EQ(GetWindowTextString(edit), "xy");

    display.PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), bar);
    display.PressKey(VK_RIGHT);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 1);
    EXPECT_EQ(GetWindowTextString(edit), "xy") << "no Tab character was typed";

    // Shift stays down over two Tabs, which step back from the track bar to the edit box and then
    // to the button.
    display.KeyDown(VK_SHIFT);
    display.PressKey(VK_TAB);
    display.PressKey(VK_TAB);
    display.KeyUp(VK_SHIFT);
    ASSERT_EQ(GetFocus(), button);
    display.PressKey(VK_SPACE);
    EXPECT_EQ(Commands(button), (std::vector<uint16_t>{BN_CLICKED}));
}

TEST_F(ControlFocusTest, FocusedControlsShowTheFocusAndLoseItsMarkWhenItGoes) {
    constexpr COLORREF kDot = RGB(63, 63, 63);  // button face inverted by the focus rectangle
    // Both strips are one pixel high: row 4 of the button, inside its edge, and row 0 of the track
    // bar, whose outline runs along the client border.
    EXPECT_GT(CountColor(button, RECT{0, 4, 80, 5}, kDot), 10);
    EXPECT_EQ(CountColor(bar, RECT{0, 0, 160, 1}, kDot), 0);
    display.PressKey(VK_TAB);
    display.PressKey(VK_TAB);
    EXPECT_EQ(CountColor(button, RECT{0, 4, 80, 5}, kDot), 0);
    EXPECT_GT(CountColor(bar, RECT{0, 0, 160, 1}, kDot), 10) << "the track bar's dotted outline";
}
