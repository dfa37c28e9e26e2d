// Push buttons and radio buttons, clicked as a user would.
#include "window/qxButton.h"

#include "WindowTesting.h"
#include "platform/controls/Button.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowData.h"
#include "window/qxRadioButton.h"

namespace {

using namespace platform;
using namespace wtest;

class ButtonTest : public WindowTest {
protected:
    // All buttons share one row, 80 wide, so left values of 10 and 100 keep two of them apart: the
    // first ends at 90. Caption and position are set before Setup.
    std::unique_ptr<TQXButton> MakeButton(HWND parent, const char* caption, int32_t left) {
        auto b = std::make_unique<TQXButton>(parent);
        b->Left = left;
        b->Top = 10;
        b->Width = 80;
        b->Height = 20;
        b->Caption = caption;
        b->Setup();
        return b;
    }
};

// A receiver that overwrites the value it gets.
struct Scribbler {
    // Writes through the reference, so a sender that passed its own stored value would find 99 in
    // it afterwards.
    void Receive(TData& data, uint16_t) { MakeInteger(99, data); }
};

// The first click goes to the scribbler. If the button handed out Data itself, the two recorded
// clicks after it would report 99 instead of 1.
TEST_F(ButtonTest, Button_ClickFiresACopyOfDataEveryTime) {
    auto form = MakeForm();
    auto withData = MakeButton(form->Control(), "One", 10);
    auto without = MakeButton(form->Control(), "None", 100);
    MakeInteger(1, withData->Data);
    Recorder clicks;
    Scribbler scribbler;
    withData->OnClick = MakeLink<&Scribbler::Receive>(0, &scribbler);
    display.Click(withData->Control(), {10, 10});
    withData->OnClick = clicks.Link(1);
    display.Click(withData->Control(), {10, 10});
    display.Click(withData->Control(), {10, 10});
    without->OnClick = clicks.Link(2);
    display.Click(without->Control(), {10, 10});
    ASSERT_EQ(clicks.Count(), 3);
    EXPECT_EQ(clicks.Ints()[0], 1);
    EXPECT_EQ(clicks.Ints()[1], 1);
    // A button whose Data was never set still fires, with a NULL value.
    EXPECT_EQ(clicks.hits[2].value.Type(), dtNULL);
    EXPECT_EQ(withData->Data.IntValue, 1);
    EXPECT_EQ(GetWindowTextString(withData->Control()), "One");
}

TEST_F(ButtonTest, Button_SpaceClicksTheFocusedButtonAndADisabledOneIgnoresClicks) {
    auto form = MakeForm();
    auto button = MakeButton(form->Control(), "Go", 10);
    Recorder clicks;
    button->OnClick = clicks.Link();
    SetFocus(button->Control());
    // Space goes to the focus window, so it reaches the button only because of the SetFocus above.
    display.PressKey(VK_SPACE);
    EXPECT_EQ(clicks.Count(), 1);
    TData off = Int(0);
    // Integer 0 disables the button through the same link that other elements would use; the later
    // click then leaves the count at 1.
    Fire(MakeLink<&TQXWin::SetEnabled>(0, button.get()), off);
    display.Click(button->Control(), {10, 10});
    EXPECT_EQ(clicks.Count(), 1);
}

class RadioTest : public WindowTest {
protected:
    // Here Selected and Caption are calls and not fields, and both are made before Setup.
    std::unique_ptr<TQXRadioButton> MakeRadio(HWND parent, const char* caption, int32_t selected, int32_t left) {
        auto r = std::make_unique<TQXRadioButton>(parent);
        r->Left = left;
        r->Top = 10;
        r->Width = 100;
        r->Height = 20;
        r->Selected(selected);
        r->Caption(caption);
        r->Setup();
        return r;
    }
};

// A 1 for both leaves the group with no button checked. The first click checks one, and a click on
// the other moves the check, so at most one is checked. Each click fires OnSelect with a NULL
// value, recorded as 1 and then 0.
TEST_F(RadioTest, RadioButton_SelectedOneOnBothLeavesBothUncheckedUntilAClick) {
    auto form = MakeForm();
    auto training = MakeRadio(form->Control(), "Training", 1, 10);
    auto recognition = MakeRadio(form->Control(), "Recognition", 1, 150);
    EXPECT_FALSE(training->Checked());
    EXPECT_FALSE(recognition->Checked());
    EXPECT_EQ(GetWindowTextString(training->Control()), "Training");
    Recorder selected;
    training->OnSelect = selected.Link(1);
    recognition->OnSelect = selected.Link(0);
    display.Click(training->Control(), {5, 10});
    EXPECT_TRUE(training->Checked());
    EXPECT_FALSE(recognition->Checked());
    display.Click(recognition->Control(), {5, 10});
    EXPECT_FALSE(training->Checked());
    EXPECT_TRUE(recognition->Checked());
    EXPECT_EQ(selected.Order(), (std::vector<uint16_t>{1, 0}));
    EXPECT_EQ(selected.hits[0].value.Type(), dtNULL);
}

TEST_F(RadioTest, RadioButton_TheFirstOfAGroupStartsCheckedWithoutSelected) {
    auto form = MakeForm();
    TQXRadioButton first(form->Control());
    TQXRadioButton second(form->Control());
    // The control and its default caption exist before Setup, so the constructor has already
    // created the window.
    EXPECT_EQ(GetWindowTextString(first.Control()), "RadioButton");
    // Selected was not called on either button, so the check falls to the one set up first.
    first.Setup();
    second.Setup();
    EXPECT_TRUE(first.Checked());
    EXPECT_FALSE(second.Checked());
    // After Setup the call acts at once: 3 clears the check and 0 sets it.
    first.Selected(3);
    EXPECT_FALSE(first.Checked());
    second.Selected(0);
    EXPECT_TRUE(second.Checked());
}

}  // namespace
