// Tab and Shift+Tab between the controls of a window.
#include <gtest/gtest.h>

#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;

namespace {

constexpr uint32_t kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// A form with a button, a disabled button, a label (no tab stop), and a
// panel holding an edit box, then one more button.
class TabNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        form = MakeTop(RECT{0, 0, 300, 300});
        first = MakeChild(form, RECT{0, 0, 10, 10}, kStop);
        disabled = MakeChild(form, RECT{0, 20, 10, 30}, kStop | WS_DISABLED);
        label = MakeChild(form, RECT{0, 40, 10, 50});
        panel = MakeChild(form, RECT{50, 0, 150, 100});
        edit = MakeChild(panel, RECT{0, 0, 10, 10}, kStop);
        last = MakeChild(form, RECT{0, 60, 10, 70}, kStop);
        SetTabNavigation(form, true);
        SetFocus(first);
        log.Clear();
    }
    headless::Display display;
    testwin::Recorder log;
    HWND form = 0, first = 0, disabled = 0, label = 0, panel = 0, edit = 0, last = 0;
};

}  // namespace

TEST_F(TabNavigation, TabWalksTheTabStopsInOrderAndWraps) {
    const HWND expected[] = {edit, last, first, edit};
    for (HWND next : expected) {
        display.PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), next);
    }
    EXPECT_EQ(log.Count(first, WM_CHAR) + log.Count(edit, WM_CHAR) + log.Count(last, WM_CHAR), 0)
        << "the Tab that moved the focus types nothing";
    EXPECT_EQ(log.Count(first, WM_KEYDOWN), 0) << "nor reaches the control";
}

TEST_F(TabNavigation, ShiftTabWalksBackwards) {
    display.KeyDown(VK_SHIFT);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), last);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    display.KeyUp(VK_SHIFT);
}

TEST_F(TabNavigation, HiddenWindowsAndNegativePositionsAreSkipped) {
    ShowWindow(panel, SW_HIDE);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), last);
    ShowWindow(panel, SW_SHOW);
    SetTabOrder(edit, -1);
    SetFocus(first);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), last);
}

TEST_F(TabNavigation, SetTabOrderMovesTheSiblingsAtThatPositionUp) {
    // Creation order gave first 0, disabled 1, label 2, panel 3, last 4.
    EXPECT_EQ(GetTabOrder(panel), 3);
    EXPECT_EQ(GetTabOrder(last), 4);
    SetTabOrder(first, 3);
    EXPECT_EQ(GetTabOrder(first), 3);
    EXPECT_EQ(GetTabOrder(panel), 4);
    EXPECT_EQ(GetTabOrder(last), 5);
    EXPECT_EQ(GetTabOrder(disabled), 1) << "lower positions stay";
    // first now comes after label and before the panel.
    SetFocus(first);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetNextDlgTabItem(form, edit, false), last);
    EXPECT_EQ(GetNextDlgTabItem(form, last, false), first);
}

TEST_F(TabNavigation, ControlsThatWantTabAndWindowsWithoutNavigationKeepTheKey) {
    testwin::SetAnswer(first, WM_GETDLGCODE, DLGC_WANTTAB);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(log.Count(first, WM_CHAR), 1);
    testwin::SetAnswer(first, WM_GETDLGCODE, 0);
    SetTabNavigation(form, false);
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(log.Count(first, WM_KEYDOWN), 2);
}

// A form with Tab navigation starts as a dialog does: the focus on its
// first Tab stop, so typing reaches a control before any click; and an
// activation after another window was active gives the focus back to the
// control that had it.
TEST(TabNavigationFocus, FirstShowFocusesTheFirstTabStopAndActivationReturnsToTheLastFocus) {
    headless::Display display;
    testwin::Recorder log;
    const HWND form = MakeTop(RECT{0, 0, 300, 300}, WS_OVERLAPPEDWINDOW);
    const HWND label = MakeChild(form, RECT{0, 0, 10, 10});
    const HWND disabled = MakeChild(form, RECT{0, 20, 10, 30}, kStop | WS_DISABLED);
    const HWND edit = MakeChild(form, RECT{0, 40, 10, 50}, kStop);
    const HWND button = MakeChild(form, RECT{0, 60, 10, 70}, kStop);
    SetTabNavigation(form, true);
    ShowWindow(form, SW_SHOW);
    EXPECT_EQ(GetFocus(), edit) << "the first Tab stop that can take the focus, not " << GetFocus();
    display.Type("ab");
    EXPECT_EQ(log.Count(edit, WM_CHAR), 2) << "typed at once, without a click";
    EXPECT_EQ(log.Count(label, WM_CHAR) + log.Count(disabled, WM_CHAR) + log.Count(form, WM_CHAR), 0);

    SetFocus(button);
    const HWND other = MakeTop(RECT{400, 0, 500, 100});
    ASSERT_EQ(GetActiveWindow(), other);
    SetActiveWindow(form);
    EXPECT_EQ(GetFocus(), button) << "back to the control that had it";

    // A window without Tab navigation keeps the focus on itself.
    const HWND plain = MakeTop(RECT{0, 400, 100, 500}, WS_OVERLAPPEDWINDOW);
    MakeChild(plain, RECT{0, 0, 10, 10}, kStop);
    ShowWindow(plain, SW_SHOW);
    EXPECT_EQ(GetFocus(), plain);
}
