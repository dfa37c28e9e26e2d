// Window rectangles, client areas, coordinates, and the WM_MOVE / WM_SIZE
// a change of place sends.
#include <gtest/gtest.h>

#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;

namespace {

// Checks window geometry on a headless display by comparing exact rectangles and the logged move
// and size messages. Rectangles from GetWindowRect are in screen coordinates, while a child is
// placed relative to its parent's client area, so many expected values are sums of the parent's
// position, its frame and the child's offset. The drag tests script the mouse through an idle
// callback, because the press enters a loop that runs until the drag ends.
class Geometry : public ::testing::Test {
protected:
    headless::Display display;
    testwin::Recorder log;
};

// The insets are four frame widths stored in a RECT, not a rectangle: {3, 22, 3, 3} means 3 pixels
// left, right and bottom and 22 at the top.
struct FrameCase {
    const char* name;
    uint32_t style;
    uint32_t exStyle;
    RECT insets;  // left, top, right, bottom
};

}  // namespace

TEST_F(Geometry, FixedFrameAndCaptionMetricsGiveTheClientArea) {
    const FrameCase cases[] = {
        {"popup", WS_POPUP, 0, {0, 0, 0, 0}},
        {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {"caption, fixed", WS_POPUP | WS_CAPTION, 0, {3, 22, 3, 3}},
        {"caption, sizing", WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 3, 3}},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {"dialog frame", WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        const HWND w = MakeTop(RECT{100, 50, 300, 200}, c.style | WS_VISIBLE, c.exStyle);
        RECT window, client;
        GetWindowRect(w, &window);
        GetClientRect(w, &client);
        EXPECT_EQ(window, (RECT{100, 50, 300, 200})) << c.name;
        // The client area starts at (0, 0) and is the outer 200 by 150 less the frame. For the
        // fixed caption that is 200 - 3 - 3 = 194 by 150 - 22 - 3 = 125.
        EXPECT_EQ(client, (RECT{0, 0, 200 - c.insets.left - c.insets.right, 150 - c.insets.top - c.insets.bottom}))
            << c.name;
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(origin, (POINT{100 + c.insets.left, 50 + c.insets.top})) << c.name;
        // The way back: the client size put through AdjustWindowRectEx must give the outer size
        // again, 194 by 125 becoming 200 by 150. Only the size is compared, since the frame grows
        // around (0, 0) and makes left and top negative.
        RECT adjusted{0, 0, client.right, client.bottom};
        AdjustWindowRectEx(&adjusted, c.style, false, c.exStyle);
        EXPECT_EQ(Width(adjusted), 200) << c.name;
        EXPECT_EQ(Height(adjusted), 150) << c.name;
        DestroyWindow(w);
    }
}

TEST_F(Geometry, ChildCoordinatesAreRelativeToTheParentsClientArea) {
    const HWND top = MakeTop(RECT{100, 50, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = MakeChild(top, RECT{10, 20, 60, 50}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    RECT r;
    GetWindowRect(child, &r);
    // The parent's client area starts at (104, 73) on the screen, after its frame of 4 and 23. The
    // child therefore spans (114, 93) to (164, 123).
    EXPECT_EQ(r, (RECT{100 + 4 + 10, 50 + 23 + 20, 100 + 4 + 60, 50 + 23 + 50}));
    GetClientRect(child, &r);
    // The child is 50 by 30 outside, and its border takes one pixel on each side.
    EXPECT_EQ(r, (RECT{0, 0, 48, 28}));
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p, (POINT{100 + 4 + 10 + 1, 50 + 23 + 20 + 1}));  // inside the border
    ScreenToClient(child, &p);
    EXPECT_EQ(p, (POINT{0, 0}));
    POINT q{1, 2};
    // The child's client origin lies at (11, 21) in the parent's client area, its position (10,
    // 20) plus the border, so (1, 2) maps to (12, 23).
    MapWindowPoints(child, top, &q, 1);
    EXPECT_EQ(q, (POINT{11 + 1, 21 + 2}));
}

TEST_F(Geometry, SetWindowPosSendsMoveThenSizeOnlyForWhatChanged) {
    const HWND top = MakeTop(RECT{0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    const HWND child = MakeChild(top, RECT{10, 10, 50, 50});
    log.Clear();
    // SWP_NOSIZE makes the two zeros for the size count for nothing; below, SWP_NOMOVE does the
    // same for the position.
    SetWindowPos(child, 0, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(log.Of(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE}));
    EXPECT_EQ(log.Last(child, WM_MOVE)->lParam, MAKELPARAM(20, 30));
    log.Clear();
    SetWindowPos(child, 0, 0, 0, 70, 80, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(log.Of(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_SIZE}));
    EXPECT_EQ(log.Last(child, WM_SIZE)->lParam, MAKELPARAM(70, 80));
    log.Clear();
    MoveWindow(child, 1, 2, 3, 4, true);
    EXPECT_EQ(log.Of(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    log.Clear();
    MoveWindow(child, 1, 2, 3, 4, true);
    EXPECT_TRUE(log.Of(child, {WM_MOVE, WM_SIZE}).empty()) << "nothing changed";
}

TEST_F(Geometry, MaximiseFillsTheScreenAndRestoreGivesTheRectangleBack) {
    // The rectangle is smaller than the screen and away from its corner, so the maximised and the
    // restored state cannot be mistaken for each other.
    const HWND top = MakeTop(RECT{10, 10, 110, 90});
    log.Clear();
    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(top));
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    EXPECT_EQ(log.Last(top, WM_SIZE)->wParam, SIZE_MAXIMIZED);
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{10, 10, 110, 90}));
    EXPECT_EQ(log.Last(top, WM_SIZE)->wParam, SIZE_RESTORED);
}

TEST_F(Geometry, FrameStyleChangesTakeEffectWithFrameChanged) {
    const HWND top = MakeTop(RECT{0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    const HWND child = MakeChild(top, RECT{0, 0, 50, 50});
    log.Clear();
    SetWindowLongPtrA(child, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    RECT client;
    GetClientRect(child, &client);
    // The new edge takes 2 pixels on each side, so the client area shrinks from 50 to 46 while the
    // outer size stays.
    EXPECT_EQ(client, (RECT{0, 0, 46, 46}));
    SetWindowPos(child, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(log.Last(child, WM_SIZE)->lParam, MAKELPARAM(46, 46));
}

TEST_F(Geometry, DraggingTheCaptionMovesTheWindowUntilTheButtonIsReleased) {
    const HWND top = MakeTop(RECT{100, 100, 300, 250});
    int step = 0;
    // The callback must be in place before the press, which returns only once the drag is over.
    // Each idle call of the move loop plays one step.
    display.OnIdle([&] {
        // The move loop waits for the mouse: move it twice, then let go.
        if (step == 0) display.MoveMouse(POINT{150 + 10, 110 + 5});
        // Offsets count from the press at (150, 110), not from the previous step: first (10, 5),
        // then (30, 20).
        if (step == 1) display.MoveMouse(POINT{150 + 30, 110 + 20});
        if (step == 2) display.Release(POINT{150 + 30, 110 + 20});
        ++step;
    });
    log.Clear();
    display.Press(POINT{150, 110});  // on the caption bar
    // The callback refers to the local step counter, so it is taken off before that goes out of
    // scope.
    display.OnIdle(nullptr);
    RECT r;
    GetWindowRect(top, &r);
    // The whole offset (30, 20) is added to both corners, and the size stays 200 by 150.
    EXPECT_EQ(r, (RECT{130, 120, 330, 270}));
    EXPECT_EQ(log.Count(top, WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(log.Count(top, WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(log.Of(top, {WM_MOVE}).size(), 2u) << "one per step; the release moved nothing";
}

TEST_F(Geometry, EscapePutsADraggedWindowBack) {
    const HWND top = MakeTop(RECT{100, 100, 300, 250});
    int step = 0;
    // The script never lets go of the button, so Escape alone has to end the loop. Step 0 has by
    // then dragged the window by (50, 90).
    display.OnIdle([&] {
        if (step == 0) display.MoveMouse(POINT{200, 200});
        if (step == 1) display.PressKey(VK_ESCAPE);
        ++step;
    });
    display.Press(POINT{150, 110});
    display.OnIdle(nullptr);
    // The button is still down after Escape. Letting it go at the dragged-to point must not move
    // the window again.
    display.Release(POINT{200, 200});
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{100, 100, 300, 250}));
}
