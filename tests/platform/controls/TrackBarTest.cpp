// The track bar: its values, and the scroll notifications a user's drags,
// clicks and keys send.
#include <gtest/gtest.h>

#include "platform/controls/Tooltip.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TrackBarGeometry.h"
#include "platform/controls/TrackBarState.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTesting.h"

using namespace platform;

namespace {

// The track bar of the program's main window: 160 × 30, range 1 to 785,
// ticks every 39, a fixed thumb of 16 pixels.
constexpr uint32_t kAppStyle = TBS_AUTOTICKS | TBS_ENABLESELRANGE | TBS_FIXEDLENGTH;

// Drives track bars the way a user and a program would and compares three things: the position the
// bar answers, the scroll notifications its parent received, and the pixels or rectangles drawn.
// Bar builds one with the settings of the main window, starting at 390; Thumb and Centre then tell
// where to press. Position arithmetic and layout are also tested without a window, on
// TrackBarState and on the geometry computed from it. Scrolls and ScrollCodes read the recorded
// notifications, so a test that repeats actions clears the log between them.
class TrackBarTest : public controltest::ControlTest {
protected:
    // The range has to be set before the position: against the default highest value of 100, a
    // position of 390 would be cut down to 100.
    HWND Bar(uint32_t style = kAppStyle, RECT r = RECT{10, 10, 170, 40}) {
        const HWND h = Make(kTrackBarClass, "", style, r);
        SendMessageA(h, TBM_SETRANGEMAX, 1, 785);
        SendMessageA(h, TBM_SETRANGEMIN, 1, 1);
        SendMessageA(h, TBM_SETPOS, 1, 390);
        SendMessageA(h, TBM_SETTHUMBLENGTH, 16, 0);
        SendMessageA(h, TBM_SETTICFREQ, 39, 0);
        // Lets pending work such as painting finish, so a test starts from a settled bar.
        display.RunUntilIdle();
        return h;
    }
    static int32_t Pos(HWND h) { return int32_t(SendMessageA(h, TBM_GETPOS, 0, 0)); }
    // The rectangle is in client coordinates, so it can be used directly for mouse positions over
    // the bar.
    static RECT Thumb(HWND h) {
        RECT r{};
        SendMessageA(h, TBM_GETTHUMBRECT, 0, LPARAM(&r));
        return r;
    }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    using Codes = std::vector<uint16_t>;
};

}  // namespace

TEST(TrackBarState, PositionStaysInsideTheRangeWhateverChanges) {
    TrackBarState s;
    EXPECT_EQ(s.Min(), 0);
    EXPECT_EQ(s.Max(), 100);
    s.SetRangeMax(785);
    s.SetRangeMin(1);
    // The position starts at 0, and raising the lowest end to 1 takes it along.
    EXPECT_EQ(s.Pos(), 1) << "raised with the lowest end";
    EXPECT_TRUE(s.SetPos(390));
    // SetPos tells whether the position changed, so setting the same value again answers false.
    EXPECT_FALSE(s.SetPos(390));
    s.SetPos(10000);
    EXPECT_EQ(s.Pos(), 785);
    s.SetPos(-3);
    EXPECT_EQ(s.Pos(), 1);
    s.SetPos(700);
    // Shrinking the range pulls the position in: 700 becomes 50.
    s.SetRange(0, 50);
    EXPECT_EQ(s.Pos(), 50);
    s.SetRange(60, 20);  // upside down: held at the lowest end
    EXPECT_EQ(s.Pos(), 60);
}

TEST(TrackBarState, StepsMoveByLineAndPageAndStopAtTheEnds) {
    TrackBarState s;
    s.SetRange(1, 785);
    s.SetPos(390);
    // The range spans 785 - 1 = 784, and a fifth of that, rounded down, is 156.
    EXPECT_EQ(s.PageSize(), 156) << "a fifth of the range by default";
    struct Case {
        uint16_t code;
        int32_t expected;
    };
    // A page is 156 here: 390 - 156 = 234 and 390 + 156 = 546. TB_ENDTRACK moves nothing.
    const Case cases[] = {{TB_LINEUP, 389}, {TB_LINEDOWN, 391}, {TB_PAGEUP, 234},  {TB_PAGEDOWN, 546},
                          {TB_TOP, 1},      {TB_BOTTOM, 785},   {TB_ENDTRACK, 390}};
    // Target computes where a code would lead without moving there, so each case starts from 390.
    for (const Case& c : cases) EXPECT_EQ(s.Target(c.code), c.expected) << c.code;
    s.SetPageSize(500);
    s.SetLineSize(10);
    // Targets are held inside the range: 390 + 500 gives 785 instead of 890, and 390 - 500 gives 1
    // instead of -110.
    EXPECT_EQ(s.Target(TB_PAGEDOWN), 785);
    EXPECT_EQ(s.Target(TB_PAGEUP), 1);
    EXPECT_EQ(s.Target(TB_LINEUP), 380);
}

TEST(TrackBarState, TicksIncludeTheEndsTheAutomaticOnesAndTheAddedOnes) {
    TrackBarState s;
    s.SetRange(0, 10);
    s.SetTicFreq(4);
    // Every fourth position from the lowest end gives 0, 4 and 8; the highest end, 10, is added
    // although it is no multiple of 4.
    EXPECT_EQ(s.TickPositions(true), (std::vector<int32_t>{0, 4, 8, 10}));
    EXPECT_EQ(s.TickPositions(false), (std::vector<int32_t>{0, 10}));
    EXPECT_TRUE(s.SetTic(5));
    EXPECT_FALSE(s.SetTic(10)) << "the ends are ticks already";
    // A tick outside the range is refused, just as a repeated one is.
    EXPECT_FALSE(s.SetTic(11));
    EXPECT_EQ(s.TickPositions(true), (std::vector<int32_t>{0, 4, 5, 8, 10}));
    s.ClearTics();
    // Clearing removes the added tick at 5; the two ends remain as ticks.
    EXPECT_EQ(s.TickPositions(false), (std::vector<int32_t>{0, 10}));
}

TEST_F(TrackBarTest, ProgramSetupAnswers390AndMessagesNotifyNothing) {
    const HWND h = Bar();
    EXPECT_EQ(Pos(h), 390);
    EXPECT_EQ(SendMessageA(h, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageA(h, TBM_GETRANGEMAX, 0, 0), 785);
    EXPECT_EQ(SendMessageA(h, TBM_GETTHUMBLENGTH, 0, 0), 16);
    SendMessageA(h, TBM_SETPOS, 1, 5000);
    EXPECT_EQ(Pos(h), 785);
    // The low word is the lowest end and the high word the highest, so the position drops from 785
    // to 100.
    SendMessageA(h, TBM_SETRANGE, 1, MAKELPARAM(0, 100));
    EXPECT_EQ(Pos(h), 100);
    // Changes made by messages are silent, so a program that sets the bar does not get
    // notifications of its own doing.
    EXPECT_TRUE(Scrolls(h).empty());
}

TEST_F(TrackBarTest, DraggingTheThumbTracksEveryChangeThenEnds) {
    const HWND h = Bar();
    const POINT c = Centre(Thumb(h));
    display.Press(h, c);
    // The range has 784 steps on a bar 160 pixels wide, close to five positions a pixel at the
    // least, so even one pixel along is a change.
    display.MoveMouse(h, POINT{c.x + 1, c.y});
    display.MoveMouse(h, POINT{c.x + 1, c.y + 3});  // no change along: nothing sent
    display.MoveMouse(h, POINT{c.x + 3, c.y});
    display.Release(h, POINT{c.x + 3, c.y});
    const auto s = Scrolls(h);
    // One track code for each of the two real changes, then the final position on release, and the
    // end of the sequence last.
    ASSERT_EQ(ScrollCodes(h), (Codes{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    EXPECT_GT(s[0].pos, 390);
    EXPECT_GT(s[1].pos, s[0].pos);
    EXPECT_EQ(s[2].pos, Pos(h));
    // The last tracked position is already the final one, because the release happens at the same
    // point as the last move.
    EXPECT_EQ(s[1].pos, Pos(h));
    EXPECT_EQ(s[0].msg, WM_HSCROLL);
    // Pressing the thumb also gives the bar the keyboard focus.
    EXPECT_EQ(GetFocus(), h);
}

TEST_F(TrackBarTest, DraggingFarBeyondTheEndStopsAtTheHighestPosition) {
    const HWND h = Bar();
    const POINT c = Centre(Thumb(h));
    display.Press(h, c);
    // This point lies far outside the bar, so the drag has to go on following the pointer after it
    // has left the window.
    display.MoveMouse(h, POINT{c.x + 500, c.y});
    display.Release(h, POINT{c.x + 500, c.y});
    EXPECT_EQ(Pos(h), 785);
    // The closing notification carries 0, not the position; a receiver has to ask the bar for it.
    EXPECT_EQ(Scrolls(h).back(), (Scroll{WM_HSCROLL, TB_ENDTRACK, 0}));
}

TEST_F(TrackBarTest, ClickingTheChannelPagesTowardsThePointer) {
    const HWND h = Bar();
    const RECT t = Thumb(h);
    // Twenty pixels past the thumb is on the channel, so the click moves by one page and does not
    // start a drag.
    display.Click(h, POINT{t.right + 20, Centre(t).y});
    EXPECT_EQ(ScrollCodes(h), (Codes{TB_PAGEDOWN, TB_ENDTRACK}));
    EXPECT_EQ(Pos(h), 390 + 156);
    log.Clear();
    display.Click(h, POINT{3, Centre(t).y});
    EXPECT_EQ(ScrollCodes(h), (Codes{TB_PAGEUP, TB_ENDTRACK}));
    // One page back undoes the page forward: 546 - 156 = 390.
    EXPECT_EQ(Pos(h), 390);
}

TEST_F(TrackBarTest, KeysStepAndEachReleaseEndsTheSequence) {
    const HWND h = Bar();
    // Keys go to the window with the focus, so without this the bar would not see them.
    SetFocus(h);
    display.RunUntilIdle();
    struct Case {
        uint32_t key;
        Codes codes;
        int32_t pos;
    };
    // The cases form a chain, each starting where the one before ended: 390, 391, 390, 546, 390,
    // 785, 785, 1, 1. At an end a further step sends no step code, but releasing the key still
    // sends TB_ENDTRACK.
    const Case cases[] = {
        {VK_RIGHT, {TB_LINEDOWN, TB_ENDTRACK}, 391}, {VK_UP, {TB_LINEUP, TB_ENDTRACK}, 390},
        {VK_NEXT, {TB_PAGEDOWN, TB_ENDTRACK}, 546},  {VK_PRIOR, {TB_PAGEUP, TB_ENDTRACK}, 390},
        {VK_END, {TB_BOTTOM, TB_ENDTRACK}, 785},     {VK_DOWN, {TB_ENDTRACK}, 785},
        {VK_HOME, {TB_TOP, TB_ENDTRACK}, 1},         {VK_LEFT, {TB_ENDTRACK}, 1},
    };
    for (const Case& c : cases) {
        log.Clear();
        display.PressKey(c.key);
        EXPECT_EQ(ScrollCodes(h), c.codes) << c.key;
        EXPECT_EQ(Pos(h), c.pos) << c.key;
    }
}

TEST_F(TrackBarTest, WheelMovesThreeLinesANotchTowardsTheMinimumWhenTurnedAway) {
    const HWND h = Bar();
    SetFocus(form);  // the wheel goes where the pointer is, not to the focus
    struct Case {
        int notches;  // positive: away from the user
        int32_t lineSize;
        int32_t from;
        Codes codes;
        int32_t pos;
    };
    // One notch moves three lines: 390 - 3 * 1 = 387, or 390 - 3 * 5 = 375 with a line size of 5.
    // Two notches still make one TB_LINEUP. From 2 the move stops at 1, and at an end, where
    // nothing can change, no notification is sent at all.
    const Case cases[] = {
        {1, 1, 390, {TB_LINEUP, TB_ENDTRACK}, 387},
        {-1, 1, 390, {TB_LINEDOWN, TB_ENDTRACK}, 393},
        {2, 1, 390, {TB_LINEUP, TB_ENDTRACK}, 384},
        {1, 5, 390, {TB_LINEUP, TB_ENDTRACK}, 375},
        {1, 1, 2, {TB_LINEUP, TB_ENDTRACK}, 1},
        {1, 1, 1, {}, 1},
        {-1, 1, 785, {}, 785},
    };
    for (const Case& c : cases) {
        // Line size and position are set anew for every case, so unlike the key cases these do not
        // depend on their order.
        SendMessageA(h, TBM_SETLINESIZE, 0, c.lineSize);
        SendMessageA(h, TBM_SETPOS, 1, c.from);
        log.Clear();
        display.Wheel(h, POINT{80, 15}, c.notches);
        EXPECT_EQ(ScrollCodes(h), c.codes) << c.notches << " notches from " << c.from;
        EXPECT_EQ(Pos(h), c.pos) << c.notches << " notches from " << c.from;
        EXPECT_EQ(log.Count(form, WM_MOUSEWHEEL), 0) << "handled by the track bar, not passed on";
    }
}

TEST_F(TrackBarTest, WheelPartsOfANotchAddUpAndOnlyTheBarUnderThePointerMoves) {
    const HWND h = Bar();
    const HWND other = Bar(kAppStyle, RECT{10, 60, 170, 90});
    SetFocus(h);
    display.Wheel(other, POINT{80, 15}, 1);  // over the bar without the focus
    // The wheel follows the pointer, so the focused bar stays where it was.
    EXPECT_EQ(Pos(h), 390);
    EXPECT_EQ(Pos(other), 387);
    display.Wheel(form, POINT{250, 150}, 1);  // over neither bar
    EXPECT_EQ(Pos(h), 390);
    EXPECT_EQ(Pos(other), 387);
    log.Clear();
    POINT overOther{80, 15};
    // This call feeds raw input, which takes screen coordinates, unlike the display's helper,
    // which is given a window.
    ClientToScreen(other, &overOther);
    InputMouseWheel(WHEEL_DELTA / 2, overOther);
    display.RunUntilIdle();
    EXPECT_TRUE(Scrolls(other).empty()) << "half a notch moves nothing yet";
    InputMouseWheel(WHEEL_DELTA / 2, overOther);
    display.RunUntilIdle();
    EXPECT_EQ(ScrollCodes(other), (Codes{TB_LINEUP, TB_ENDTRACK}));
    // The two halves make one full notch, and so three lines: 387 - 3 = 384. The first half had to
    // be remembered between the messages.
    EXPECT_EQ(Pos(other), 384);
}

TEST_F(TrackBarTest, TwoTrackBarsEachReportOnlyTheirOwnChanges) {
    const HWND a = Bar(kAppStyle, RECT{10, 10, 170, 40});
    const HWND b = Bar(kAppStyle, RECT{10, 60, 170, 90});
    SetFocus(b);
    display.PressKey(VK_RIGHT);
    // Both bars have the same parent, so notifications must be told apart by the bar that sent
    // them.
    EXPECT_TRUE(Scrolls(a).empty());
    EXPECT_EQ(ScrollCodes(b), (Codes{TB_LINEDOWN, TB_ENDTRACK}));
    EXPECT_EQ(Pos(a), 390);
    EXPECT_EQ(Pos(b), 391);
}

TEST_F(TrackBarTest, VerticalBarSendsVScrollAndGrowsDownwards) {
    // The rectangle is 30 wide and 160 high, the usual bar turned on its side.
    const HWND h = Bar(kAppStyle | TBS_VERT, RECT{10, 10, 40, 170});
    const RECT t = Thumb(h);
    EXPECT_GT(Width(t), Height(t)) << "the thumb lies across a vertical channel";
    const POINT c = Centre(t);
    display.Press(h, c);
    // Four pixels down raises the position: the highest value is at the bottom.
    display.MoveMouse(h, POINT{c.x, c.y + 4});
    display.Release(h, POINT{c.x, c.y + 4});
    EXPECT_GT(Pos(h), 390);
    ASSERT_FALSE(Scrolls(h).empty());
    EXPECT_EQ(Scrolls(h).front().msg, WM_VSCROLL);
}

TEST_F(TrackBarTest, ThumbFollowsThePosition) {
    const HWND h = Bar();
    SendMessageA(h, TBM_SETPOS, 1, 1);
    const RECT low = Thumb(h);
    SendMessageA(h, TBM_SETPOS, 1, 785);
    const RECT high = Thumb(h);
    EXPECT_GT(low.left, 0);
    // Between the two ends the thumb must travel over most of the 160 pixels and still stay inside
    // them.
    EXPECT_GT(high.left - low.left, 120);
    EXPECT_LE(high.right, 160);
    display.RunUntilIdle();
    // The raised thumb's face shows where the thumb is, the channel elsewhere.
    EXPECT_EQ(display.Pixel(h, POINT{high.left + 3, high.top + 4}), RGB(192, 192, 192));
    // Close to the left side is the white highlight of the raised edge; two columns further in,
    // the grey face begins.
    EXPECT_EQ(display.Pixel(h, POINT{high.left + 1, high.top + 4}), RGB(255, 255, 255));
}

TEST_F(TrackBarTest, TickMarksFollowTheFrequencyAndTheStyle) {
    struct Case {
        uint32_t style;
        int expected;
    };
    // Range 0 to 10 every 2: the ends and four between; without automatic
    // ticks only the ends; with TBS_NOTICKS none.
    const Case cases[] = {{TBS_AUTOTICKS, 6}, {0, 2}, {TBS_AUTOTICKS | TBS_NOTICKS, 0}};
    // Each bar is 30 high and starts 40 below the one before, so earlier bars do not cover the
    // pixels counted for later ones.
    int y = 10;
    for (const Case& c : cases) {
        const HWND h = Make(kTrackBarClass, "", c.style, RECT{10, y, 170, y + 30});
        y += 40;
        SendMessageA(h, TBM_SETRANGE, 1, MAKELPARAM(0, 10));
        SendMessageA(h, TBM_SETTICFREQ, 2, 0);
        display.RunUntilIdle();
        const RECT t = Thumb(h);
        const int row = t.bottom + 3;  // the tick row below the thumb
        // In a strip one pixel high each tick leaves one black pixel, so the number of black
        // pixels is the number of ticks.
        EXPECT_EQ(CountColor(h, RECT{0, row, 160, row + 1}, RGB(0, 0, 0)), c.expected) << c.style;
        EXPECT_EQ(SendMessageA(h, TBM_GETNUMTICS, 0, 0), c.expected);
    }
}

TEST_F(TrackBarTest, ToolTipsStyleShowsThePositionWhileDragging) {
    const HWND h = Bar(kAppStyle | TBS_TOOLTIPS);
    // With TBS_TOOLTIPS the bar makes its own tip, which exists but stays hidden until a drag.
    const HWND tip = HWND(SendMessageA(h, TBM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    const POINT c = Centre(Thumb(h));
    display.Press(h, c);
    display.MoveMouse(h, POINT{c.x + 2, c.y});
    ASSERT_TRUE(IsWindowVisible(tip));
    char text[80] = {};
    TOOLINFOA info;
    // The bar registers its tool under its own handle with the id 0, and the text is asked for by
    // that pair.
    info.hwnd = h;
    info.uId = 0;
    info.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, 0, LPARAM(&info));
    // The tip's text is the current position in decimal.
    EXPECT_EQ(std::to_string(Pos(h)), text);
    display.Release(h, POINT{c.x + 2, c.y});
    EXPECT_FALSE(IsWindowVisible(tip));
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(tip)) << "the track bar's own tip goes with it";
}

TEST(TrackBarGeometry, PositionsAndPixelsMapBothWays) {
    TrackBarState s;
    s.SetRange(0, 10);
    const TrackBarGeometry g = LayoutTrackBar(RECT{0, 0, 160, 30}, TBS_AUTOTICKS, 20, s);
    // Eleven positions on 160 pixels have room enough for each to get back to itself through its
    // pixel.
    for (int32_t pos = 0; pos <= 10; ++pos) EXPECT_EQ(g.PosAt(g.CentreOf(pos)), pos);
    // Pixels beyond either end give the nearest end and not a position outside the range.
    EXPECT_EQ(g.PosAt(-100), 0);
    EXPECT_EQ(g.PosAt(1000), 10);
    EXPECT_LT(g.CentreOf(0), g.CentreOf(1));

    s.SetRange(1, 785);
    // Now several positions share a pixel, so the round trip cannot hold for all of them. What
    // must hold is that the position never falls from left to right.
    const TrackBarGeometry wide = LayoutTrackBar(RECT{0, 0, 160, 30}, TBS_AUTOTICKS, 16, s);
    int32_t last = 0;
    for (int32_t x = wide.channel.left; x < wide.channel.right; ++x) {
        const int32_t pos = wide.PosAt(x);
        EXPECT_GE(pos, last) << "monotonic along the channel";
        last = pos;
    }
    // The last pixel of the channel reaches the highest position, so a drag can select it.
    EXPECT_EQ(last, 785);
}

TEST(TrackBarGeometry, VerticalBarIsTheHorizontalOneTransposed) {
    TrackBarState s;
    s.SetPos(30);
    const TrackBarGeometry h = LayoutTrackBar(RECT{0, 0, 160, 30}, TBS_AUTOTICKS, 20, s);
    // The same state laid out with width and height exchanged and TBS_VERT added.
    const TrackBarGeometry v = LayoutTrackBar(RECT{0, 0, 30, 160}, TBS_AUTOTICKS | TBS_VERT, 20, s);
    const RECT ht = h.ToClient(h.thumb), vt = v.ToClient(v.thumb);
    // Exchanging x and y in the horizontal thumb's rectangle must give the vertical one.
    EXPECT_EQ(vt, (RECT{ht.top, ht.left, ht.bottom, ht.right}));
    // Client points are turned as well, so the rest of the geometry can work along x for both
    // directions.
    EXPECT_EQ(v.FromClient(POINT{5, 70}), (POINT{70, 5}));
}
