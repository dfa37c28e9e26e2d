// The window element base, driven through the headless display.
#include "window/Win.h"

#include "WindowTesting.h"
#include "platform/controls/Tooltip.h"
#include "platform/text/Font.h"
#include "platform/window/ClassTable.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "window/ApplicationWindow.h"
#include "window/Hints.h"

namespace {

using namespace platform;
using namespace wtest;

class WinTest : public WindowTest {};

struct EnabledCase {
    const char* name;
    TData value;
    bool enabled;
};

// Both the type and the value count: a string "0", a real 0.0 and NULL all enable. The closing row
// sends integer 0 once more, after rows that enabled the control, to show that it can be switched
// off again.
TEST_F(WinTest, Win_SetEnabledDisablesOnlyForTheIntegerZero) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 50, 20);
    const EnabledCase cases[] = {
        {"Integer 0", Int(0), false}, {"Integer 5", Int(5), true},   {"NULL", TData{}, true},
        {"String 0", Str("0"), true}, {"Real 0.0", Real(0.0), true}, {"Integer 0 again", Int(0), false},
    };
    for (const EnabledCase& c : cases) {
        // A copy, because the table row is const while a receiver gets the value by reference and
        // may write to it.
        TData value = c.value;
        TLink link = MakeLink<&TQXWin::SetEnabled>(0, win.get());
        Fire(link, value);
        EXPECT_EQ(IsWindowEnabled(win->Control()), c.enabled) << c.name;
        EXPECT_EQ(win->Enabled, c.enabled) << c.name;
    }
}

// The pull answers with the window handle as an integer, which other elements can use as a parent
// or target.
TEST_F(WinTest, Win_HandleAnswersTheControlsWindow) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 50, 20);
    TData got;
    Pull(MakeLink<&TQXWin::Handle>(0, win.get()), got);
    EXPECT_EQ(got.Type(), dtInteger);
    EXPECT_EQ(got.IntValue, win->Control());
    EXPECT_EQ(GetParent(win->Control()), form->Control());
}

TEST_F(WinTest, Win_SetupAppliesBoundsVisibilityStylesAndFont) {
    auto form = MakeForm();
    auto win = std::make_unique<TestWin>(form->Control());
    // The fields are filled in before Setup, which is the step that carries them over to the
    // control.
    win->Left = 7;
    win->Top = 9;
    win->Width = 60;
    win->Height = 25;
    win->Flat = true;
    win->Transparent = true;
    win->Font = MakeFont("MS Sans Serif", 12, 1, 0, 1);
    win->Setup();
    const HWND h = win->Control();
    RECT r{};
    GetWindowRect(h, &r);
    // GetWindowRect answers in screen coordinates while Left and Top count from the form's client
    // area, so the client origin is converted first. The far corner is then 7 + 60 = 67 and 9 + 25
    // = 34 from it.
    POINT origin{0, 0};
    ClientToScreen(form->Control(), &origin);
    EXPECT_EQ(r, (RECT{origin.x + 7, origin.y + 9, origin.x + 67, origin.y + 34}));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_STYLE) & 0x8000);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    const auto* font = reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // A size of 12 matches 12 * 96 / 72 = 16 pixels at 96 dots per inch; the minus sign means
    // character height rather than cell height.
    EXPECT_EQ(font->Log().lfHeight, -16);
    EXPECT_TRUE(font->Bold());

    // Visible = false still creates the window and leaves it hidden, so its handle can be used.
    auto hidden = std::make_unique<TestWin>(form->Control());
    hidden->Visible = false;
    hidden->Setup();
    EXPECT_FALSE(IsWindowVisible(hidden->Control()));
    EXPECT_TRUE(IsWindow(hidden->Control()));
}

TEST_F(WinTest, Win_ParentFontSharesTheParentsFont) {
    auto form = MakeForm();
    auto win = std::make_unique<TestWin>(form->Control());
    win->ParentFont = true;
    // A font of its own is set as well, to show that ParentFont wins over it.
    win->Font = MakeFont("MS Sans Serif", 20, 0, 0, 1);
    win->Setup();
    const LRESULT formFont = SendMessageA(form->Control(), WM_GETFONT, 0, 0);
    ASSERT_NE(formFont, 0);
    // Equal handles mean that the control uses the form's font object itself and not a font that
    // merely looks the same.
    EXPECT_EQ(SendMessageA(win->Control(), WM_GETFONT, 0, 0), formFont);
}

// Key-downs carry virtual key codes, so typing "ab" reports 'A' and 'B'. The form is asked first;
// its override of 0 for A stops the element's OnKeyDown, the control's procedure and the character
// that would have followed.
TEST_F(WinTest, Win_AKeySwallowedByTheFormNeverReachesTheControlNorTypes) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 50, 20);
    Recorder formKeys, keys, chars;
    form->OnKeyDown = formKeys.Link();
    win->OnKeyDown = keys.Link();
    win->OnChar = chars.Link();
    // The form swallows A and lets everything else through.
    formKeys.onHit = [&](const TData& key) {
        if (key.IntValue == 'A') form->SetKeyOverride(0);
    };
    SetFocus(win->Control());
    display.Type("ab");
    EXPECT_EQ(formKeys.Ints(), (std::vector<int32_t>{'A', 'B'}));
    EXPECT_EQ(keys.Ints(), (std::vector<int32_t>{'B'}));
    EXPECT_EQ(chars.Texts(), (std::vector<std::string>{"b"}));
    // These two were recorded by the window procedure, so they show what got past the element and
    // not just what it reported.
    EXPECT_EQ(win->chars, "b");
    EXPECT_EQ(win->keysDown, (std::vector<int32_t>{'B'}));
}

TEST_F(WinTest, Win_KeysAreOfferedToTheOutermostWindowFirst) {
    auto form = MakeForm();
    auto middle = MakeTestWin(form->Control(), 10, 10, 200, 100);
    auto inner = MakeTestWin(middle->Control(), 5, 5, 50, 20);
    // One recorder serves all the handlers, so the link numbers give the order across windows: 0
    // to 2 for key-down from the outside in, 10 and 12 for key-up. The middle window has no key-up
    // link and therefore leaves no 11.
    Recorder order;
    form->OnKeyDown = order.Link(0);
    middle->OnKeyDown = order.Link(1);
    inner->OnKeyDown = order.Link(2);
    form->OnKeyUp = order.Link(10);
    inner->OnKeyUp = order.Link(12);
    SetFocus(inner->Control());
    display.PressKey('X');
    EXPECT_EQ(order.Order(), (std::vector<uint16_t>{0, 1, 2, 10, 12}));

    // Without KeysToParent the control's own handler comes alone.
    order.Clear();
    inner->KeysToParent = false;
    // Only the press is sent, so a single key-down entry is expected and no key-up can mix in.
    display.KeyDown('X');
    EXPECT_EQ(order.Order(), (std::vector<uint16_t>{2}));
}

// The override set while the form handles the character takes its place on the way down, so the
// control receives 'z' though 'a' was typed.
TEST_F(WinTest, Win_KeyOverrideReplacesTheKeyAndItsCharacter) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 50, 20);
    Recorder formChars;
    form->OnChar = formChars.Link();
    formChars.onHit = [&](const TData&) { form->SetKeyOverride('z'); };
    SetFocus(win->Control());
    display.Type("a");
    EXPECT_EQ(win->chars, "z");
}

// An element whose own key-down handling clears the key without an override.
class ClearingWin : public TestWin {
public:
    using TestWin::TestWin;
    // The key comes by reference, so the zero written here is what the caller carries on with. No
    // SetKeyOverride is involved.
    void HandleKeyDown(int32_t& key) override { key = 0; }
};

TEST_F(WinTest, Win_AKeyClearedWithoutOverrideProducesNoCharacter) {
    auto form = MakeForm();
    // Built by hand because MakeTestWin makes a plain TestWin, which lacks the overridden handler.
    ClearingWin win(form->Control());
    win.Left = 10;
    win.Top = 10;
    win.Width = 50;
    win.Height = 20;
    win.Setup();
    Recorder chars;
    win.OnChar = chars.Link();
    SetFocus(win.Control());
    display.Type("q");
    // Three places have to stay empty: the element's OnChar, the characters its control received
    // and the key-downs its control received.
    EXPECT_EQ(chars.Count(), 0);
    EXPECT_EQ(win.chars, "");
    EXPECT_TRUE(win.keysDown.empty());
}

// Each move reports the state left by the event before it and only then stores its own, so the
// value lags by one event. The codes are 0 for left, 1 for right and 2 for middle, and -1 when
// nothing is held or when something else is held along with the button.
TEST_F(WinTest, Win_MouseMoveReportsTheButtonOfThePreviousEvent) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 100, 60);
    Recorder down, moves, up;
    win->OnMouseDown = down.Link();
    win->OnMouseMove = moves.Link();
    win->OnMouseUp = up.Link();
    const HWND h = win->Control();
    display.MoveMouse(h, {5, 5});  // nothing held before: -1
    display.Press(h, {5, 5});      // stores the left button
    display.MoveMouse(h, {6, 6});  // 0: the press's state
    display.MoveMouse(h, {7, 7});  // 0: left alone
    display.KeyDown(VK_SHIFT);
    display.MoveMouse(h, {8, 8});  // 0: the previous move had the left button alone
    display.MoveMouse(h, {9, 9});  // -1: left and Shift
    // Shift is let go before the release, so that it does not mix into the right and middle button
    // steps below.
    display.KeyUp(VK_SHIFT);
    display.Release(h, {9, 9});
    display.Press(h, {9, 9}, MouseButton::Right);
    display.MoveMouse(h, {10, 10});  // 1
    display.Release(h, {10, 10}, MouseButton::Right);
    display.Press(h, {10, 10}, MouseButton::Middle);
    display.MoveMouse(h, {11, 11});  // 2
    display.Release(h, {11, 11}, MouseButton::Middle);
    // One entry for each of the seven moves, in the order of the remarks above.
    EXPECT_EQ(moves.Ints(), (std::vector<int32_t>{-1, 0, 0, 0, -1, 1, 2}));
    EXPECT_EQ(down.Ints(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(up.Ints(), (std::vector<int32_t>{0, 1, 2}));
}

// In WM_MOUSEWHEEL the low word of wParam holds the button and key flags and the high word the
// signed distance. The steps with the left button or Ctrl held show that the flags do not leak
// into the reported number.
TEST_F(WinTest, Win_WheelReportsSignedDistanceWhateverIsHeld) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 100, 60);
    Recorder wheel;
    win->OnMouseWheel = wheel.Link();
    const HWND h = win->Control();
    SetFocus(h);  // the wheel goes to the focus window
    display.Wheel(h, {5, 5}, 1);
    display.Wheel(h, {5, 5}, -1);
    display.Press(h, {5, 5});
    display.Wheel(h, {5, 5}, 1);
    display.Release(h, {5, 5});
    display.KeyDown(VK_CONTROL);
    display.Wheel(h, {5, 5}, -1);
    display.Wheel(h, {5, 5}, 2);
    display.KeyUp(VK_CONTROL);
    // One notch is 120, so two notches in one event give 240, and turning the other way gives
    // -120.
    EXPECT_EQ(wheel.Ints(), (std::vector<int32_t>{120, -120, 120, -120, 240}));
}

TEST_F(WinTest, Win_DoubleClickFiresTheButtonCode) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 100, 60);
    Recorder dbl;
    win->OnDblClick = dbl.Link();
    // The form starts at (20, 20) on the screen, so this point lies outside it and nothing is
    // recorded.
    display.DoubleClick(POINT{0, 0});  // somewhere else first
    POINT p{5, 5};
    // DoubleClick takes a screen point, unlike Press and MoveMouse, which are given a window and a
    // point inside it.
    ClientToScreen(win->Control(), &p);
    display.DoubleClick(p);
    display.DoubleClick(p, MouseButton::Right);
    // The same button codes as for presses: 0 for left, then 1 for right.
    EXPECT_EQ(dbl.Ints(), (std::vector<int32_t>{0, 1}));
}

// A press takes the capture and the release gives it back. In between, the control gets mouse
// events from outside its 40 by 40 area, so the release at (200, 200) still fires OnMouseUp.
TEST_F(WinTest, Win_MouseCaptureHoldsTheMouseWhileAButtonIsDown) {
    auto form = MakeForm();
    auto win = std::make_unique<TestWin>(form->Control());
    win->Width = win->Height = 40;
    win->MouseCapture = true;
    win->Setup();
    Recorder up;
    win->OnMouseUp = up.Link();
    display.Press(win->Control(), {5, 5});
    EXPECT_EQ(GetCapture(), win->Control());
    display.Release(win->Control(), {200, 200});  // outside, still ours
    EXPECT_EQ(up.Ints(), (std::vector<int32_t>{0}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WinTest, Win_FocusAndResizeOutputsFire) {
    auto form = MakeForm();
    auto a = MakeTestWin(form->Control(), 10, 10, 50, 20);
    auto b = MakeTestWin(form->Control(), 10, 40, 50, 20);
    Recorder events;
    // The links are made after MakeTestWin has done its Setup, so the sizing done there is not
    // recorded.
    a->OnSetFocus = events.Link(1);
    a->OnKillFocus = events.Link(2);
    a->OnResize = events.Link(3);
    SetFocus(a->Control());
    // Giving b the focus takes it from a, which is what fires a's OnKillFocus.
    SetFocus(b->Control());
    SetWindowPos(a->Control(), 0, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(a->Control(), 0, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // a move only
    // The last SetWindowPos changed the place and not the size, so there is no second 3.
    EXPECT_EQ(events.Order(), (std::vector<uint16_t>{1, 2, 3}));
}

// An element set up at a position already taken gets that position, and the siblings from there on
// move up by one.
TEST_F(WinTest, Win_TabOrderMovesSiblingsAtThatPositionUp) {
    auto form = MakeForm();
    auto make = [&](int32_t tab) {
        auto w = std::make_unique<TestWin>(form->Control());
        w->TabOrder = tab;
        w->Setup();
        return w;
    };
    auto a = make(3);
    auto b = make(4);
    EXPECT_EQ(GetTabOrder(a->Control()), 3);
    EXPECT_EQ(GetTabOrder(b->Control()), 4);
    // Takes position 3, so a goes from 3 to 4 and b from 4 to 5.
    auto c = make(3);
    EXPECT_EQ(GetTabOrder(c->Control()), 3);
    EXPECT_EQ(GetTabOrder(a->Control()), 4);
    EXPECT_EQ(GetTabOrder(b->Control()), 5);
    // A negative order is not given a place in the sequence and stays negative.
    auto skipped = make(-1);
    EXPECT_LT(GetTabOrder(skipped->Control()), 0);

    // Tab walks them in that order.
    SetTabNavigation(form->Control(), true);
    // Starting at c, at position 3, two Tabs lead to a at 4 and b at 5, which is not the order in
    // which they were created.
    SetFocus(c->Control());
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), a->Control());
    display.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), b->Control());
}

TEST_F(WinTest, Win_CursorIsShownOverTheClientArea) {
    auto form = MakeForm();
    auto win = std::make_unique<TestWin>(form->Control());
    win->Width = win->Height = 40;
    win->Cursor = IDC_HAND;
    win->Setup();
    display.MoveMouse(win->Control(), {5, 5});
    EXPECT_EQ(GetCursor(), IDC_HAND);
    // The point (300, 200) is on the form but outside the 40 by 40 control, so the hand must give
    // way again.
    display.MoveMouse(form->Control(), {300, 200});
    EXPECT_NE(GetCursor(), IDC_HAND);
}

// Destroying the holder's window takes the child window with it, while both elements are still
// alive. Each element has to notice this through its own control, so that its destructor does not
// destroy a handle that is no longer its own.
TEST_F(WinTest, Win_AControlDestroyedWithItsParentIsNotFreedAgain) {
    auto form = MakeForm();
    auto holder = MakeTestWin(form->Control(), 10, 10, 100, 100);
    auto inner = MakeTestWin(holder->Control(), 5, 5, 20, 20);
    // Kept in a variable to ask IsWindow about the old handle itself, whatever the element answers
    // by then.
    const HWND innerHandle = inner->Control();
    Recorder killed;
    inner->OnKillFocus = killed.Link();
    DestroyWindow(holder->Control());
    EXPECT_TRUE(inner->IsControlDestroyed());
    EXPECT_TRUE(holder->IsControlDestroyed());
    EXPECT_FALSE(IsWindow(innerHandle));
    // The child element goes first, then its parent, both after their windows are gone.
    inner.reset();
    holder.reset();
    // A window made afterwards is untouched by the late destructors.
    auto later = MakeTestWin(form->Control(), 5, 5, 20, 20);
    EXPECT_TRUE(IsWindow(later->Control()));
}

TEST_F(WinTest, Win_DestroyingTheElementDestroysItsControlOnce) {
    auto form = MakeForm();
    auto win = MakeTestWin(form->Control(), 10, 10, 50, 20);
    const HWND h = win->Control();
    Recorder killed;
    win->OnKillFocus = killed.Link();
    // With the focus on it, destroying the window would normally bring a focus loss. That makes
    // the count of 0 below meaningful.
    SetFocus(h);
    win.reset();
    EXPECT_FALSE(IsWindow(h));
    // The element had let go before its window went: no event from it.
    EXPECT_EQ(killed.Count(), 0);
}

// Align 2 keeps its own height and takes the full width; Align 5 takes what is left. With 20 used
// by the first, the second gets 100 - 20 = 80, and 150 - 20 = 130 after the holder grows.
TEST_F(WinTest, Win_DockedChildrenFillTheirEdgesInsideTheParent) {
    auto form = MakeForm();
    auto holder = MakeTestWin(form->Control(), 0, 0, 200, 100);
    auto top = std::make_unique<TestWin>(holder->Control());
    top->Height = 20;
    top->Align = 2;
    top->Setup();
    auto client = std::make_unique<TestWin>(holder->Control());
    client->Align = 5;
    client->Setup();
    RECT r{};
    GetClientRect(client->Control(), &r);
    EXPECT_EQ(r, (RECT{0, 0, 200, 80}));
    // Only the holder is resized; the children have to follow without another Setup.
    SetWindowPos(holder->Control(), 0, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(client->Control(), &r);
    EXPECT_EQ(r, (RECT{0, 0, 300, 130}));
    GetClientRect(top->Control(), &r);
    EXPECT_EQ(r, (RECT{0, 0, 300, 20}));
}

}  // namespace

namespace {

using namespace platform;
using namespace wtest;

class HintTest : public WindowTest {};

TEST_F(HintTest, Win_HintShowsInTheSharedTooltipWhenTheMouseRests) {
    auto form = MakeForm();
    auto a = std::make_unique<TestWin>(form->Control());
    a->Left = 10;
    a->Top = 10;
    a->Width = a->Height = 40;
    a->Hint = "first hint";
    a->Setup();
    auto b = std::make_unique<TestWin>(form->Control());
    b->Left = 100;
    b->Top = 10;
    b->Width = b->Height = 40;
    b->Hint = "second hint";
    b->Setup();
    const HWND tips = window::HintWindow(a->Control());
    ASSERT_NE(tips, 0);
    EXPECT_EQ(window::HintWindow(b->Control()), tips);               // one tooltip for all
    EXPECT_EQ(GetParent(tips), window::TApplicationWindow::Find());  // its owner
    EXPECT_EQ(GetClassNameA(tips), "tooltips_class32");
    EXPECT_TRUE(GetWindowLongPtrA(tips, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongPtrA(tips, GWL_STYLE) & 0x41, 0x41);
    // One tool for each of the two elements that have a hint.
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);

    // The element's own handlers still see the mouse.
    Recorder moves;
    a->OnMouseMove = moves.Link();
    // Both moves happen before the wait, after which the mouse rests and the tooltip can appear.
    // The limit of 3000 keeps the test from hanging if it never does.
    display.MoveMouse(a->Control(), {5, 5});
    display.MoveMouse(a->Control(), {6, 6});
    EXPECT_TRUE(display.RunUntil([&] { return IsWindowVisible(tips); }, 3000));
    // Both moves still arrived, so watching the mouse for the tooltip takes no events from the
    // element.
    EXPECT_EQ(moves.Count(), 2);
    char text[80] = {};
    TOOLINFOA tool;
    // A tool is found by the pair of hwnd and uId, and here both hold the control's handle. With
    // another pair the text below would not be found.
    tool.hwnd = a->Control();
    tool.uId = uintptr_t(a->Control());
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "first hint");

    // The tool goes with its element.
    b.reset();
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(HintTest, Win_TheTooltipGoesWithTheApplicationAndTheNextOneGetsItsOwn) {
    // Declared outside the block so that the old handle can be checked once its form is gone.
    HWND oldTips = 0;
    {
        auto form = MakeForm();
        auto a = std::make_unique<TestWin>(form->Control());
        a->Left = a->Top = 10;
        a->Width = a->Height = 40;
        a->Hint = "old";
        a->Setup();
        oldTips = window::HintWindow(a->Control());
        ASSERT_NE(oldTips, 0);
        a.reset();
        // The tooltip itself is still there with no tools left; removing the last hint does not
        // destroy it.
        EXPECT_EQ(SendMessageA(oldTips, TTM_GETTOOLCOUNT, 0, 0), 0);
    }
    // The block's end destroyed the form, and the tooltip window went with it.
    EXPECT_FALSE(IsWindow(oldTips));
    auto form = MakeForm();
    auto b = std::make_unique<TestWin>(form->Control());
    b->Left = b->Top = 10;
    b->Width = b->Height = 40;
    b->Hint = "new";
    b->Setup();
    // A handle remembered from the first form would be dead by now, so a fresh tooltip has to be
    // made and its count starts again at 1.
    const HWND tips = window::HintWindow(b->Control());
    ASSERT_NE(tips, 0);
    EXPECT_NE(tips, oldTips);
    EXPECT_EQ(GetParent(tips), window::TApplicationWindow::Find());
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
}

}  // namespace
