// Mouse input: hit testing, which window gets each message, and in which
// coordinates.
#include <gtest/gtest.h>

#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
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

// Moves and clicks a scripted mouse over a small tree of overlapping windows and checks which
// window gets each message and with which coordinates. The target depends on position, stacking,
// visibility, enabled state and hit-test answer, unless a window holds the capture. Display calls
// that take a window use its client coordinates, those without one use the screen's, so many
// expected values are differences between the two. This list is the filter the click tests pass to
// the recorder to leave out moves and activation messages.
constexpr std::initializer_list<UINT> kButtons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                                  WM_RBUTTONUP};

// A popup at (100, 100) with two overlapping children and a third one
// inside the first.
class MouseRouting : public ::testing::Test {
protected:
    // On the screen lower covers (110, 110) to (210, 210), upper (160, 160) to (260, 260) and
    // inner (115, 115) to (135, 135). Lower and upper overlap from (160, 160) to (210, 210), where
    // upper wins because it lies on top.
    void SetUp() override {
        top = MakeTop(RECT{100, 100, 300, 300}, WS_POPUP | WS_VISIBLE);
        lower = MakeChild(top, RECT{10, 10, 110, 110});
        upper = MakeChild(top, RECT{60, 60, 160, 160});
        inner = MakeChild(lower, RECT{5, 5, 25, 25});
        log.Clear();
    }
    headless::Display display;
    testwin::Recorder log;
    HWND top = 0, lower = 0, upper = 0, inner = 0;
};

}  // namespace

TEST_F(MouseRouting, HitTestingFindsTheDeepestTopmostWindowUnderThePoint) {
    struct Case {
        POINT screen;
        HWND* expected;
    };
    const Case cases[] = {
        {{100 + 1, 100 + 1}, &top},                                        // the popup's own client area
        {{100 + 20, 100 + 20}, &inner},                                    // inside lower, inside inner
        {{100 + 40, 100 + 40}, &lower},   {{100 + 80, 100 + 80}, &upper},  // where lower and upper overlap
        {{100 + 150, 100 + 150}, &upper},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowFromPoint(c.screen), *c.expected) << c.screen.x;
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), 0) << "the desktop";
    // Takes the parent's client coordinates and looks at direct children only: (20, 20) lies in
    // inner, yet the answer is lower. Where no child lies the parent itself comes back, and
    // outside the parent 0.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{20, 20}), lower);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{1, 1}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-1, 1}), 0);
}

TEST_F(MouseRouting, AClickGoesToTheWindowUnderThePointInItsClientCoordinates) {
    display.Click(POINT{100 + 80, 100 + 90});
    EXPECT_EQ(log.Of(upper, kButtons), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The screen point (180, 190) less upper's corner (160, 160) gives (20, 30).
    EXPECT_EQ(log.Last(upper, WM_LBUTTONDOWN)->lParam, MAKELPARAM(20, 30));
    EXPECT_EQ(log.Last(upper, WM_LBUTTONDOWN)->wParam, MK_LBUTTON);
    // The flags show the buttons held after the event, so the released button is already missing.
    EXPECT_EQ(log.Last(upper, WM_LBUTTONUP)->wParam, 0u);
    EXPECT_TRUE(log.Of(lower, kButtons).empty());
    display.Click(inner, POINT{3, 4}, MouseButton::Right);
    EXPECT_EQ(log.Of(inner, kButtons), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
    EXPECT_EQ(log.Last(inner, WM_RBUTTONUP)->lParam, MAKELPARAM(3, 4));
}

TEST_F(MouseRouting, HiddenDisabledAndTransparentWindowsLetThePointThrough) {
    ShowWindow(upper, SW_HIDE);
    // The point (180, 180) lies in the overlap, so once upper is out of the way lower is the next
    // window down.
    EXPECT_EQ(WindowFromPoint(POINT{180, 180}), lower);
    ShowWindow(upper, SW_SHOW);
    EnableWindow(upper, false);
    EXPECT_EQ(WindowFromPoint(POINT{180, 180}), lower);
    EnableWindow(upper, true);
    // The answer stays in force to the end of the test, so the next two lookups both pass through
    // upper.
    testwin::SetAnswer(upper, WM_NCHITTEST, HTTRANSPARENT);
    EXPECT_EQ(WindowFromPoint(POINT{180, 180}), lower);
    // Here only upper covers the popup, so letting the point through reaches the popup itself.
    EXPECT_EQ(WindowFromPoint(POINT{250, 250}), top);
}

TEST_F(MouseRouting, TheCaptureWindowGetsTheMouseEvenOutsideItself) {
    SetCapture(inner);
    // This point lies over upper, which must not hear of it while inner holds the capture.
    display.MoveMouse(POINT{100 + 150, 100 + 150});
    // The click first brings the pointer to its place, which accounts for the second WM_MOUSEMOVE
    // below.
    display.Click(POINT{90, 90});  // on the desktop, outside every window
    EXPECT_EQ(log.Of(inner, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // (90, 90) on the screen is (-25, -25) in inner's client coordinates.
    EXPECT_EQ(log.Last(inner, WM_LBUTTONUP)->lParam, MAKELPARAM(-25, -25));
    EXPECT_TRUE(log.Of(upper, {WM_MOUSEMOVE}).empty());
}

TEST_F(MouseRouting, MouseMoveCarriesTheButtonsAndModifiersHeld) {
    // Pressed and not released, so the left button counts as held during the move that follows.
    display.Press(upper, POINT{5, 5});
    display.KeyDown(VK_SHIFT);
    display.MoveMouse(upper, POINT{6, 7});
    EXPECT_EQ(log.Last(upper, WM_MOUSEMOVE)->wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(log.Last(upper, WM_MOUSEMOVE)->lParam, MAKELPARAM(6, 7));
    display.KeyUp(VK_SHIFT);
    display.Release(upper, POINT{6, 7});
    display.MoveMouse(upper, POINT{8, 8});
    EXPECT_EQ(log.Last(upper, WM_MOUSEMOVE)->wParam, 0u);
}

TEST_F(MouseRouting, ASecondQuickClickIsADoubleClickAndAThirdStartsOver) {
    display.DoubleClick(POINT{100 + 80, 100 + 90});
    // The third press at the same spot. The double click has used up the first two, so this one
    // counts as a first press again.
    display.Click(POINT{100 + 80, 100 + 90});
    EXPECT_EQ(log.Of(upper, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
    // Far apart, the second press is a plain press.
    log.Clear();
    // 40 pixels away from the presses before and after it in both directions, so it pairs with
    // neither.
    display.Click(POINT{100 + 120, 100 + 130});
    display.Click(POINT{100 + 80, 100 + 90});
    EXPECT_EQ(log.Of(upper, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(MouseRouting, WheelGoesToTheWindowUnderThePointerWhateverHasTheFocusAndBubblesUp) {
    // Upper gets the focus on purpose: it is neither under the pointer nor a parent of inner, so a
    // wheel message there could only come from following the focus.
    SetFocus(upper);
    log.Clear();
    display.Wheel(inner, POINT{2, 2}, 1);  // the focus on another window
    const auto* atInner = log.Last(inner, WM_MOUSEWHEEL);
    ASSERT_NE(atInner, nullptr);
    // One notch is 120, and turning the other way makes it negative.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(atInner->wParam), 120);
    // Unlike the button messages, the wheel carries screen coordinates: 100 + 10 + 5 + 2 = 117 in
    // both directions.
    EXPECT_EQ(PointFromLParam(atInner->lParam), (POINT{100 + 10 + 5 + 2, 100 + 10 + 5 + 2}))
        << "the pointer, in screen coordinates";
    EXPECT_EQ(log.Count(upper, WM_MOUSEWHEEL), 0) << "not the focus window";
    EXPECT_EQ(log.Count(lower, WM_MOUSEWHEEL), 1) << "DefWindowProc passes it to the parent";
    EXPECT_EQ(log.Count(top, WM_MOUSEWHEEL), 1);
    display.Wheel(inner, POINT{2, 2}, -1);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(log.Last(inner, WM_MOUSEWHEEL)->wParam), -120);

    // A window that handles it keeps it from its parents.
    testwin::SetAnswer(lower, WM_MOUSEWHEEL, 0);
    log.Clear();
    display.Wheel(inner, POINT{2, 2}, 1);
    EXPECT_EQ(log.Count(lower, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(log.Count(top, WM_MOUSEWHEEL), 0);

    // Without any focus the window under the pointer still gets it.
    SetFocus(0);
    log.Clear();
    display.Wheel(upper, POINT{5, 5}, 1);
    EXPECT_EQ(log.Count(upper, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(log.Count(inner, WM_MOUSEWHEEL), 0);

    // The window holding the capture gets it wherever the pointer is.
    SetCapture(inner);
    log.Clear();
    display.Wheel(upper, POINT{5, 5}, 1);
    EXPECT_EQ(log.Count(inner, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(log.Count(upper, WM_MOUSEWHEEL), 0);
    ReleaseCapture();
}

TEST_F(MouseRouting, MouseLeaveComesOnceWhenThePointerLeavesATrackedWindow) {
    // The pointer has to be over the window before tracking starts, or the leave would be reported
    // straight away.
    display.MoveMouse(upper, POINT{50, 50});
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = upper;
    ASSERT_TRUE(TrackMouseEvent(&track));
    display.MoveMouse(upper, POINT{51, 50});
    EXPECT_EQ(log.Count(upper, WM_MOUSELEAVE), 0);
    // Leaving for inner reports the leave and ends the tracking. Coming back does not renew it, so
    // the later move to the desktop adds nothing and the count stays at 1.
    display.MoveMouse(POINT{100 + 20, 100 + 20});  // onto inner
    display.MoveMouse(POINT{100 + 80, 100 + 80});  // back onto upper
    display.MoveMouse(POINT{50, 50});              // the desktop
    EXPECT_EQ(log.Count(upper, WM_MOUSELEAVE), 1);
    // Tracking a window the pointer is not over reports the leave at once.
    track.hwndTrack = lower;
    TrackMouseEvent(&track);
    // The loop is run before the count is read, so a leave message that was queued is delivered
    // too.
    display.RunUntilIdle();
    EXPECT_EQ(log.Count(lower, WM_MOUSELEAVE), 1);
}

TEST_F(MouseRouting, AClickActivatesAnInactiveWindowAndModalOwnersGetNoInput) {
    // A newly shown top-level window takes the activation, which leaves the fixture's popup
    // inactive for the click.
    const HWND other = MakeTop(RECT{400, 100, 500, 200});
    ASSERT_EQ(GetActiveWindow(), other);
    display.Click(upper, POINT{5, 5});
    EXPECT_EQ(GetActiveWindow(), top);
    // The click state, not the plain WA_ACTIVE that SetActiveWindow gives, tells the window how it
    // was activated.
    EXPECT_EQ(LOWORD(log.Last(top, WM_ACTIVATE)->wParam), WA_CLICKACTIVE);
    // The child under the pointer is asked, while the activation itself goes to its top-level
    // window. The click is then still delivered to the child.
    EXPECT_EQ(log.Count(upper, WM_MOUSEACTIVATE), 1);
    EXPECT_EQ(log.Count(upper, WM_LBUTTONDOWN), 1);
    // A disabled top-level window (the owner of a modal box) gets nothing.
    EnableWindow(top, false);
    log.Clear();
    display.Click(upper, POINT{5, 5});
    EXPECT_TRUE(log.Of(upper, kButtons).empty());
}
