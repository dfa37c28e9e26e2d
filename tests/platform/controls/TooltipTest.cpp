// The tooltip: tips that show after the mouse rests on a tool and go when
// it leaves, and the balloon's shape.
#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/Tooltip.h"
#include "platform/controls/TooltipPaint.h"
#include "platform/os/Cp1251.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Timers.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTesting.h"

using namespace platform;

namespace {

// Exercises the tooltip through real mouse movement on a headless display. The fixture makes a
// button and a hidden tip with a short initial delay; a test registers a tool, moves the pointer
// and runs the message loop until the tip appears or until enough time has passed to show that it
// will not. The balloon's outline is tested separately on a computed layout, without any window.
// This constant is the upper limit in milliseconds for such waits, far above the 30 of the delay,
// so it is reached when the awaited event fails to come.
constexpr int kWaitMs = 3000;

class TooltipTest : public controltest::ControlTest {
protected:
    // The base fixture must be set up first, because the button and the tip are created under its
    // form. The pointer is then parked on the form away from the button, which covers 20 to 120 by
    // 20 to 50, so a test starts with nothing hovered.
    void SetUp() override {
        ControlTest::SetUp();
        button = Make(kButtonClass, "Tool", BS_PUSHBUTTON, RECT{20, 20, 120, 50}, 0, 9);
        tip = CreateWindowExA(WS_EX_TOPMOST, kTooltipClass, "", WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON, 0, 0, 0, 0,
                              form, 0);
        ASSERT_NE(tip, 0);
        // Shortens the rest time before a tip appears, which keeps the tests quick.
        SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, kInitialMs);
        display.MoveMouse(form, POINT{300, 250});
    }
    // The hint registration of the window elements: the whole client area
    // of a window, watched through subclassing.
    void AddWindowTool(HWND window, std::string_view text) {
        std::string owned(text);
        TOOLINFOA info;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = form;
        info.uId = uintptr_t(window);
        info.lpszText = owned.data();
        SendMessageA(tip, TTM_ADDTOOLA, 0, LPARAM(&info));
    }
    // Returns false if the tip is still hidden when the time limit runs out.
    bool WaitShown() {
        return display.RunUntil([&] { return IsWindowVisible(tip); }, kWaitMs);
    }
    // Runs the loop until a form timer of ten initial delays, set now, has
    // ticked: a tip due from what happened before has shown by then.
    bool RunPastTheInitialDelay() {
        // Counts from the ticks already logged, so an earlier timer message is not mistaken for
        // this one.
        const int before = log.Count(form, WM_TIMER);
        // Ten delays of 30 ms make 300 ms. Without a callback the tick arrives at the form as
        // WM_TIMER, where the log counts it.
        SetTimer(form, kLaterTimer, 10 * kInitialMs, nullptr);
        const bool ticked = display.RunUntil([&] { return log.Count(form, WM_TIMER) > before; }, kWaitMs);
        // A timer repeats until it is killed, and further ticks would disturb later counts.
        KillTimer(form, kLaterTimer);
        return ticked;
    }
    static constexpr int kInitialMs = 30;
    static constexpr uintptr_t kLaterTimer = 77;
    HWND button = 0;
    HWND tip = 0;
};

// A window procedure is a plain function with no room for test state, so the procedure it replaced
// and its count are kept in globals.
WNDPROC gPrevious = nullptr;
int gSeen = 0;
// Counts button releases and hands every message on to the procedure it replaced, so whatever was
// installed before keeps working.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONUP) ++gSeen;
    return CallWindowProcA(gPrevious, hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(TooltipShape, BalloonLeavesItsCornersAndAroundTheStemOut) {
    const TipLayout l = LayoutTip(SIZE{60, 13}, true, true, 20);
    EXPECT_TRUE(InsideTip(l, l.StemTip().x, l.StemTip().y));
    // On the top row there is just the stem; the pixel beside its tip is outside, because the body
    // starts kStemHeight rows lower.
    EXPECT_FALSE(InsideTip(l, l.StemTip().x - 1, 0));
    EXPECT_FALSE(InsideTip(l, 0, kStemHeight)) << "rounded top-left corner";
    EXPECT_FALSE(InsideTip(l, l.size.cx - 1, l.size.cy - 1)) << "rounded bottom-right corner";
    // One radius below the body's top the rounding has ended, and the left edge reaches column 0.
    EXPECT_TRUE(InsideTip(l, 0, kStemHeight + kBalloonRadius));
    EXPECT_TRUE(InsideTip(l, l.size.cx / 2, l.size.cy - 1));
    // With the third argument false the stem hangs from the bottom, so its tip lies on the last
    // row.
    const TipLayout down = LayoutTip(SIZE{60, 13}, true, false, 20);
    EXPECT_EQ(down.StemTip().y, down.size.cy - 1);
    EXPECT_TRUE(InsideTip(down, down.StemTip().x, down.StemTip().y));
    const TipLayout plain = LayoutTip(SIZE{60, 13}, false, true, 0);
    EXPECT_TRUE(InsideTip(plain, 0, 0));
    // The plain tip adds 8 to the text width and 4 to its height: 60 by 13 becomes 68 by 17. Its
    // corner pixel is inside, as nothing is rounded.
    EXPECT_EQ(plain.size, (SIZE{68, 17}));
}

TEST_F(TooltipTest, TipShowsAfterTheMouseRestsAndHidesWhenItLeaves) {
    AddWindowTool(button, "Подсказка"_cp);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Remembered so that the check after the tip appears can prove that activation did not move.
    const HWND active = GetActiveWindow();
    display.MoveMouse(button, POINT{30, 10});
    EXPECT_FALSE(IsWindowVisible(tip)) << "not before the delay";
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(GetActiveWindow(), active) << "the tip never takes activation";

    // The balloon's stem points just below the pointer.
    RECT r;
    GetWindowRect(tip, &r);
    POINT pointer{30, 10};
    // The tip's rectangle is in screen coordinates, so the pointer has to be converted from the
    // button's client area before the two are compared.
    ClientToScreen(button, &pointer);
    EXPECT_GT(r.top, pointer.y);
    EXPECT_LT(r.top, pointer.y + 30);
    EXPECT_LE(r.left, pointer.x);
    EXPECT_EQ(display.Pixel(POINT{r.left + 2, r.bottom - 8}), RGB(255, 255, 225)) << "tip background";

    display.MoveMouse(form, POINT{300, 250});
    // No loop is run in between: leaving the tool hides the tip at once.
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, PressingTheToolHidesTheTipAndTheToolStillWorks) {
    AddWindowTool(button, "hint");
    display.MoveMouse(button, POINT{30, 10});
    ASSERT_TRUE(WaitShown());
    display.Click(button, POINT{30, 10});
    EXPECT_FALSE(IsWindowVisible(tip));
    // Exactly one click arrives, so watching the button neither swallows nor doubles its mouse
    // messages.
    EXPECT_EQ(Commands(button), (std::vector<uint16_t>{BN_CLICKED}));
}

TEST_F(TooltipTest, SubclassInstalledLaterStillSeesMessages) {
    AddWindowTool(button, "hint");
    gSeen = 0;
    // The order matters: the tool was added with TTF_SUBCLASS before this, so the counting
    // procedure sits on top and passes messages down to the one already in place.
    gPrevious =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    display.MoveMouse(button, POINT{30, 10});
    // The tip still appears, which needs the mouse messages to travel on through CountingProc.
    ASSERT_TRUE(WaitShown());
    display.Click(button, POINT{30, 10});
    EXPECT_EQ(gSeen, 1);
    EXPECT_EQ(Commands(button).size(), 1u);
}

TEST_F(TooltipTest, RectangleToolsCoverOnlyTheirArea) {
    const char* text = "area";
    TOOLINFOA info;
    // Without TTF_IDISHWND the id is a plain number, and the area is the rectangle, in client
    // coordinates of the form.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = form;
    info.uId = 1;
    info.rect = RECT{200, 100, 260, 140};
    info.lpszText = const_cast<char*>(text);
    SendMessageA(tip, TTM_ADDTOOLA, 0, LPARAM(&info));
    display.MoveMouse(form, POINT{210, 110});
    ASSERT_TRUE(WaitShown());
    display.MoveMouse(form, POINT{280, 110});  // still over the form, off the tool
    EXPECT_FALSE(IsWindowVisible(tip));
    // Being hidden right after the move is not enough; a tip that was wrongly scheduled would show
    // within this time.
    ASSERT_TRUE(RunPastTheInitialDelay());
    EXPECT_FALSE(IsWindowVisible(tip)) << "no tip away from every tool";
}

TEST_F(TooltipTest, TextUpdatesResizeTheShownTipAndRemovingTheToolHidesIt) {
    AddWindowTool(button, "short");
    display.MoveMouse(button, POINT{30, 10});
    ASSERT_TRUE(WaitShown());
    RECT before, after;
    GetWindowRect(tip, &before);
    std::string longer = "a much longer hint text";
    // The owner window and the id together name the tool, so the same structure serves the update,
    // the query and the removal.
    TOOLINFOA info;
    info.hwnd = form;
    info.uId = uintptr_t(button);
    info.lpszText = longer.data();
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, LPARAM(&info));
    GetWindowRect(tip, &after);
    EXPECT_GT(Width(after), Width(before) + 40);
    char buffer[80] = {};
    // The text field now points at a buffer for the tip to fill, not at a text to set.
    info.lpszText = buffer;
    EXPECT_EQ(SendMessageA(tip, TTM_GETTEXTA, 0, LPARAM(&info)), 1);
    EXPECT_STREQ(buffer, longer.c_str());
    SendMessageA(tip, TTM_DELTOOLA, 0, LPARAM(&info));
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(TooltipTest, WithoutAlwaysTipAnInactiveWindowGetsNoTip) {
    // Replaces the whole style, which drops the TTS_ALWAYSTIP set when the tip was created.
    SetWindowLongPtrA(tip, GWL_STYLE, WS_POPUP | TTS_BALLOON);
    AddWindowTool(button, "hint");
    const HWND other = testwin::MakeTop(RECT{600, 500, 700, 600}, WS_POPUP | WS_VISIBLE);
    // Activating another top-level window makes the form, and with it the button, inactive.
    SetActiveWindow(other);
    display.MoveMouse(button, POINT{30, 10});
    ASSERT_TRUE(RunPastTheInitialDelay());
    EXPECT_FALSE(IsWindowVisible(tip));
    SetActiveWindow(form);
    // One pixel further gives the button a fresh mouse move now that the form is active, and this
    // time the tip is due.
    display.MoveMouse(button, POINT{31, 10});
    EXPECT_TRUE(WaitShown());
}

TEST_F(TooltipTest, TrackingToolShowsWhereItIsPut) {
    std::string text = "390";
    TOOLINFOA info;
    // A tracking tool is shown and moved by messages and not by the mouse; TTF_ABSOLUTE has the
    // given screen position used as it is.
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = form;
    info.uId = 7;
    info.lpszText = text.data();
    SendMessageA(tip, TTM_ADDTOOLA, 0, LPARAM(&info));
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    // Activation shows the tip immediately, with no delay and without running the loop.
    SendMessageA(tip, TTM_TRACKACTIVATE, 1, LPARAM(&info));
    EXPECT_TRUE(IsWindowVisible(tip));
    // Moves the tip while it is shown; the checks below use the new x of 320, not the first 300.
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 200));
    RECT r;
    GetWindowRect(tip, &r);
    EXPECT_LE(r.left, 320);
    EXPECT_GE(r.top, 200 - 1);
    SendMessageA(tip, TTM_TRACKACTIVATE, 0, LPARAM(&info));
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, TipNearTheScreenBottomShowsAboveThePointer) {
    // The pointer will be at screen row 700 + 30 + 10 = 740. With the screen ending at 768, 28
    // rows are left below it, too few for the balloon.
    const HWND low = testwin::MakeTop(RECT{100, 700, 400, 768}, WS_POPUP | WS_VISIBLE);
    const HWND lowButton = Make(kButtonClass, "Low", BS_PUSHBUTTON, RECT{10, 30, 110, 60}, low);
    AddWindowTool(lowButton, "hint");
    display.MoveMouse(lowButton, POINT{20, 10});
    ASSERT_TRUE(WaitShown());
    RECT r;
    GetWindowRect(tip, &r);
    POINT pointer{20, 10};
    ClientToScreen(lowButton, &pointer);
    EXPECT_LT(r.bottom, pointer.y) << "the balloon's stem points down at the pointer from above";
    EXPECT_LE(r.bottom, 768);
}
