// The track bar element: its position, and the start, position and stop
// events of drags, clicks and keys.
#include "window/qxTrackBar.h"

#include "WindowTesting.h"
#include "platform/controls/TrackBar.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace {

using namespace platform;
using namespace wtest;

class TrackBarTest : public WindowTest {
protected:
    // The threshold bar of the application.
    std::unique_ptr<TQXTrackBar> MakeBar(HWND parent, int32_t left, int32_t top) {
        // The tests count from these values: a step right of 390 is 391, a step left is 389, and
        // Home goes to 1. Changing the range or the start position means changing the expected
        // numbers as well.
        auto bar = std::make_unique<TQXTrackBar>(parent);
        bar->Left = left;
        bar->Top = top;
        bar->Width = 160;
        bar->Height = 30;
        bar->ToolTips = false;
        bar->Max = 785;
        bar->Min = 1;
        bar->TickFrequency = 39;
        bar->InitialPosition = 390;
        bar->Orientation = 0;
        bar->TickMarks = 0;
        bar->ThumbLength = 16;
        bar->Setup();
        return bar;
    }
    // Reads the position the way a linked element would, by pulling the Position method through a
    // link. The type is checked first, because IntValue means something only for integer data; a
    // wrong type marks the test as failed but still returns.
    static int32_t PositionOf(TQXTrackBar& bar) {
        TData d;
        Pull(MakeLink<&TQXTrackBar::Position>(0, &bar), d);
        EXPECT_EQ(d.Type(), dtInteger);
        return d.IntValue;
    }
    // Asks the control where its thumb is now, in the bar's client coordinates. The answer goes
    // stale as soon as the position changes, so take it just before the mouse action that needs
    // it.
    static POINT ThumbCentre(TQXTrackBar& bar) {
        RECT thumb{};
        SendMessageA(bar.Control(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        return POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    }
    // Wires the three events into one probe: 0 start, 1 position, 2 stop.
    static void Watch(TQXTrackBar& bar, Recorder& probe) {
        // The number given to Link() comes back in Order() and selects the events in Count(n),
        // while Ints() holds the values the events carried, in the same sequence.
        bar.OnStart = probe.Link(0);
        bar.OnPosition = probe.Link(1);
        bar.OnStop = probe.Link(2);
    }
};

TEST_F(TrackBarTest, TrackBar_AnswersItsStartPositionBeforeAnyTouch) {
    auto form = MakeForm();
    auto bar = MakeBar(form->Control(), 10, 230);
    EXPECT_EQ(PositionOf(*bar), 390);
    EXPECT_EQ(SendMessageA(bar->Control(), TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageA(bar->Control(), TBM_GETRANGEMAX, 0, 0), 785);
    EXPECT_EQ(SendMessageA(bar->Control(), TBM_GETTHUMBLENGTH, 0, 0), 16);
    EXPECT_FALSE(bar->Tracking());
    const auto style = uint32_t(GetWindowLongPtrA(bar->Control(), GWL_STYLE));
    // Comparing with the whole mask demands that all three of its bits are set; a plain test for
    // nonzero would pass with one.
    EXPECT_EQ(style & 0x61u, 0x61u);
    // Orientation 0, TickMarks 0 and ToolTips false must leave these bits clear, the counterpart
    // of the style test at the end.
    EXPECT_EQ(style & (TBS_VERT | TBS_TOP | TBS_BOTH | TBS_TOOLTIPS), 0u);
    EXPECT_NE(TQXTrackBar::Tag(), 0);
    EXPECT_EQ(bar->ClassTag(), TQXTrackBar::Tag());
}

TEST_F(TrackBarTest, TrackBar_DragFiresStartOnceEveryStepAndStopOnce) {
    auto form = MakeForm();
    auto bar = MakeBar(form->Control(), 10, 230);
    Recorder events;
    Watch(*bar, events);
    const POINT c = ThumbCentre(*bar);
    display.Press(bar->Control(), c);
    // The thumb travels less than 160 pixels for 784 positions, so a single pixel is worth more
    // than four positions and each of the three moves changes the value.
    for (int dx = 1; dx <= 3; ++dx) display.MoveMouse(bar->Control(), {c.x + dx, c.y});
    EXPECT_TRUE(bar->Tracking());
    display.Release(bar->Control(), {c.x + 3, c.y});
    // Read after the release, so it is the final position, which the stop event must carry too.
    const int32_t end = PositionOf(*bar);
    EXPECT_GT(end, 390);
    EXPECT_FALSE(bar->Tracking());
    // Stops the test here if events are missing, since the lines below index into the lists.
    ASSERT_GE(events.Count(), 4);
    const std::vector<uint16_t> order = events.Order();
    const std::vector<int32_t> values = events.Ints();
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order.back(), 2);
    EXPECT_EQ(events.Count(0), 1);
    EXPECT_EQ(events.Count(2), 1);
    EXPECT_EQ(values.front(), values[1]);  // OnStart carries the first new position
    EXPECT_EQ(values.back(), end);
    // Every step in between is reported, rising with the pointer.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        // The loop leaves out the first and last entries, the start and stop events, so only
        // position events may stand here.
        EXPECT_EQ(order[i], 1);
        // The first position event is already compared with the start event above; from the second
        // on, each is compared with the one before.
        if (i > 1) {
            EXPECT_GE(values[i], values[i - 1]);
        }
    }
    EXPECT_GE(events.Count(1), 3);
}

TEST_F(TrackBarTest, TrackBar_AKeyPressFiresStartPositionAndStop) {
    auto form = MakeForm();
    auto bar = MakeBar(form->Control(), 10, 230);
    Recorder events;
    Watch(*bar, events);
    // Keys go to the window with the focus, so without this the bar would not see them.
    SetFocus(bar->Control());
    display.PressKey(VK_RIGHT);
    EXPECT_EQ(events.Order(), (std::vector<uint16_t>{0, 1, 2}));
    // All three events carry the new position, 390 + 1 = 391, and the start event does not report
    // the old one.
    EXPECT_EQ(events.Ints(), (std::vector<int32_t>{391, 391, 391}));
    // Empties the probe so that the next list holds the events of the Home key alone.
    events.Clear();
    display.PressKey(VK_HOME);
    EXPECT_EQ(events.Ints(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(PositionOf(*bar), 1);
}

TEST_F(TrackBarTest, TrackBar_AChannelClickIsOneSequence) {
    auto form = MakeForm();
    auto bar = MakeBar(form->Control(), 10, 230);
    Recorder events;
    Watch(*bar, events);
    const POINT c = ThumbCentre(*bar);
    // Thirty pixels right of the centre is past the thumb, so the click lands on the channel and
    // moves the thumb instead of grabbing it.
    display.Click(bar->Control(), {c.x + 30, c.y});
    // A hard stop, because the next lines read entries 0 and 2.
    ASSERT_EQ(events.Order(), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_GT(events.Ints()[0], 390);
    EXPECT_EQ(events.Ints()[2], PositionOf(*bar));
}

TEST_F(TrackBarTest, TrackBar_TwoBarsInOneWindowReportOnlyTheirOwnChanges) {
    auto form = MakeForm();
    auto first = MakeBar(form->Control(), 10, 10);
    auto second = MakeBar(form->Control(), 10, 60);
    Recorder a, b;
    Watch(*first, a);
    Watch(*second, b);
    // Both bars notify the same parent window, so each has to pick out the notifications that come
    // from its own control.
    SetFocus(second->Control());
    display.PressKey(VK_LEFT);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(b.Ints(), (std::vector<int32_t>{389, 389, 389}));
    SetFocus(first->Control());
    display.PressKey(VK_RIGHT);
    display.PressKey(VK_RIGHT);
    // Each key press is a full start, position and stop sequence, so two presses give six values.
    EXPECT_EQ(a.Ints(), (std::vector<int32_t>{391, 391, 391, 392, 392, 392}));
    // Still the three events from before: moving the first bar added nothing to the second one's
    // probe.
    EXPECT_EQ(b.Count(), 3);
    EXPECT_EQ(PositionOf(*first), 392);
    EXPECT_EQ(PositionOf(*second), 389);
}

TEST_F(TrackBarTest, TrackBar_ScrollNotificationsFromOtherWindowsChangeNothing) {
    auto form = MakeForm();
    auto bar = MakeBar(form->Control(), 10, 10);
    Recorder events;
    Watch(*bar, events);
    auto other = MakeTestWin(form->Control(), 10, 100, 100, 20);
    // WM_HSCROLL carries the sending control's handle in its last parameter; here it names a
    // window that is not the bar.
    SendMessageA(form->Control(), WM_HSCROLL, TB_THUMBTRACK, other->Control());
    SendMessageA(form->Control(), WM_HSCROLL, TB_ENDTRACK, other->Control());
    // A zero handle is what a window's own scroll bar sends, and it must not be taken for the bar
    // either.
    SendMessageA(form->Control(), WM_HSCROLL, TB_THUMBTRACK, 0);
    EXPECT_EQ(events.Count(), 0);
    EXPECT_FALSE(bar->Tracking());
}

TEST_F(TrackBarTest, TrackBar_PropertiesBecomeStyleBits) {
    auto form = MakeForm();
    // Declared after the form, so it is destroyed before its parent.
    TQXTrackBar bar(form->Control());
    bar.Orientation = 1;
    bar.TickMarks = 2;
    bar.ToolTips = true;
    bar.Width = 30;
    bar.Height = 160;
    bar.Max = 10;
    bar.Setup();
    const auto style = uint32_t(GetWindowLongPtrA(bar.Control(), GWL_STYLE));
    EXPECT_TRUE(style & TBS_VERT);
    EXPECT_TRUE(style & TBS_BOTH);
    EXPECT_TRUE(style & TBS_TOOLTIPS);
    TQXTrackBar above(form->Control());
    // With the default orientation, TickMarks 1 gives TBS_TOP; 2 gives TBS_BOTH above, and 0 gives
    // neither in the first test.
    above.TickMarks = 1;
    above.Setup();
    EXPECT_TRUE(GetWindowLongPtrA(above.Control(), GWL_STYLE) & TBS_TOP);
    EXPECT_EQ(above.ClassTag(), bar.ClassTag());
}

}  // namespace
