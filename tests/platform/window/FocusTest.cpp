// Keyboard focus, activation and mouse capture.
#include <gtest/gtest.h>

#include "platform/window/Focus.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;

namespace {

// Builds small window trees on a headless display, calls the focus, activation, enabling, showing
// and capture functions, and checks both what the getters report and which messages the windows
// received. The display is declared before the recorder, so it is constructed first and destroyed
// last. Tests that count messages or expect none clear the log after their set-up, so that
// creation and earlier focus changes do not show up in the result.
class Focus : public ::testing::Test {
protected:
    headless::Display display;
    testwin::Recorder log;
};

}  // namespace

TEST_F(Focus, SetFocusSendsKillFocusToTheOldWindowBeforeSetFocusToTheNew) {
    const HWND top = MakeTop(RECT{0, 0, 200, 200});
    const HWND a = MakeChild(top, RECT{0, 0, 10, 10});
    const HWND b = MakeChild(top, RECT{20, 0, 30, 10});
    SetFocus(a);
    log.Clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    const auto seq = log.Sequence({WM_KILLFOCUS, WM_SETFOCUS});
    // The pairs keep the order across both windows, which a list for each window alone could not
    // show. Each message also names its counterpart in wParam: the loser learns who gains the
    // focus, the gainer who lost it.
    EXPECT_EQ(seq, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    EXPECT_EQ(log.Last(a, WM_KILLFOCUS)->wParam, WPARAM(b));
    EXPECT_EQ(log.Last(b, WM_SETFOCUS)->wParam, WPARAM(a));
    log.Clear();
    SetFocus(b);
    EXPECT_TRUE(log.events.empty()) << "focusing the focus window again sends nothing";
}

TEST_F(Focus, DisabledWindowsRefuseTheFocusAndDisablingTakesItAway) {
    const HWND top = MakeTop(RECT{0, 0, 200, 200});
    const HWND panel = MakeChild(top, RECT{0, 0, 100, 100});
    const HWND inner = MakeChild(panel, RECT{0, 0, 10, 10});
    // Only the panel is disabled; inner itself stays enabled, so the refusal can come only from
    // its ancestor.
    EnableWindow(panel, false);
    EXPECT_EQ(SetFocus(inner), 0);
    EXPECT_NE(GetFocus(), inner) << "a disabled ancestor blocks the focus";
    EnableWindow(panel, true);
    SetFocus(inner);
    ASSERT_EQ(GetFocus(), inner);
    log.Clear();
    EXPECT_FALSE(EnableWindow(panel, false));  // was enabled
    // The focus is dropped to no window at all; it does not move up to the enabled top window.
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(log.Count(inner, WM_KILLFOCUS), 1);
    EXPECT_EQ(log.Last(panel, WM_ENABLE)->wParam, 0u);
    EXPECT_TRUE(EnableWindow(panel, true));  // was disabled
}

TEST_F(Focus, ActivationMovesBetweenTopLevelWindowsAndGivesTheFocusBack) {
    const HWND first = MakeTop(RECT{0, 0, 100, 100});
    const HWND edit = MakeChild(first, RECT{0, 0, 10, 10});
    SetFocus(edit);
    const HWND second = MakeTop(RECT{50, 50, 150, 150});  // shown: becomes active
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    // The state sits in the low word of wParam and the minimised flag in the high word, so only
    // the low word is compared.
    EXPECT_EQ(LOWORD(log.Last(first, WM_ACTIVATE)->wParam), WA_INACTIVE);
    EXPECT_EQ(log.Last(first, WM_ACTIVATE)->lParam, LPARAM(second));
    log.Clear();
    SetActiveWindow(first);
    EXPECT_EQ(LOWORD(log.Last(second, WM_ACTIVATE)->wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(log.Last(first, WM_ACTIVATE)->wParam), WA_ACTIVE);
    EXPECT_EQ(GetFocus(), edit) << "the control focused before gets the focus back";
    EXPECT_EQ(GetChildWindows(0).front(), first) << "the active window comes to the top";
}

TEST_F(Focus, HidingOrDestroyingTheActiveWindowActivatesTheNextOne) {
    const HWND below = MakeTop(RECT{0, 0, 100, 100});
    const HWND above = MakeTop(RECT{0, 0, 100, 100});
    ASSERT_EQ(GetActiveWindow(), above);
    ShowWindow(above, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), below);
    // Showing it again takes the activation back, so that the destruction below also hits the
    // active window.
    ShowWindow(above, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), above);
    DestroyWindow(above);
    EXPECT_EQ(GetActiveWindow(), below);
}

TEST_F(Focus, MinimisingAnInactiveWindowReportsItInactive) {
    const HWND first = MakeTop(RECT{0, 0, 100, 100});
    MakeTop(RECT{0, 0, 100, 100});  // takes the activation
    log.Clear();
    // This window had already lost the activation before the log was cleared, so the WM_ACTIVATE
    // found below comes from the minimising itself.
    ShowWindow(first, SW_SHOWMINNOACTIVE);
    const auto* act = log.Last(first, WM_ACTIVATE);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(LOWORD(act->wParam), WA_INACTIVE);
    EXPECT_NE(HIWORD(act->wParam), 0) << "with the minimised flag";
    EXPECT_EQ(log.Last(first, WM_SIZE)->wParam, SIZE_MINIMIZED);
    EXPECT_TRUE(IsIconic(first));
}

TEST_F(Focus, CaptureHandsOverWithCaptureChanged) {
    const HWND top = MakeTop(RECT{0, 0, 100, 100});
    const HWND a = MakeChild(top, RECT{0, 0, 10, 10});
    const HWND b = MakeChild(top, RECT{20, 0, 30, 10});
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(log.Last(a, WM_CAPTURECHANGED)->lParam, LPARAM(b));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    // No window takes over after a plain release, so lParam is 0 instead of a successor's handle.
    EXPECT_EQ(log.Last(b, WM_CAPTURECHANGED)->lParam, 0);
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0) << "a destroyed window lets the capture go";
}
