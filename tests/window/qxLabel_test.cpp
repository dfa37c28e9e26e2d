// Labels: text from events and pulls, automatic size, alignment, hover.
#include "window/qxLabel.h"

#include "WindowTesting.h"
#include "platform/controls/Static.h"
#include "platform/gdi/Bitmap.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Cursor.h"
#include "platform/window/Geometry.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"

namespace {

using namespace platform;
using namespace wtest;

// Checks labels through what the window itself reports: its text, its client size, its style bits
// and its pixels. Text reaches a label by three ways: Caption, which Setup shows, the value fired
// into SetText, or a value that SetText pulls through Text when that is connected. With automatic
// size on, both Setup and SetText fit the window to the text. MakeLabel stops before Setup, so
// tests can still change Font or Caption.
class LabelTest : public WindowTest {
protected:
    std::unique_ptr<TQXLabel> MakeLabel(HWND parent, int32_t w, int32_t h, bool autoSize) {
        auto l = std::make_unique<TQXLabel>(parent);
        l->Left = 30;
        l->Top = 20;
        l->Width = w;
        l->Height = h;
        l->Font = MakeFont("MS Sans Serif", 8, 0, 0, 1);
        // A new label starts as SS_LEFTNOWORDWRAP. This call makes it a word-wrapping SS_LEFT,
        // even though both are left-aligned.
        l->TextAlign(0);
        l->AutoSize(autoSize);
        return l;
    }
    static RECT ClientOf(HWND h) {
        RECT r{};
        GetClientRect(h, &r);
        return r;
    }
    // The pixels of a window's client area as the screen shows them.
    std::vector<COLORREF> Pixels(HWND h) {
        std::vector<COLORREF> out;
        const RECT r = ClientOf(h);
        // Pixels are stored row by row from the top left, so two snapshots of a window whose size
        // has not changed compare pixel for pixel.
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) out.push_back(display.Pixel(h, {x, y}));
        return out;
    }
};

TEST_F(LabelTest, Label_SetTextShowsTheEventValueOrThePulledOne) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 100, 17, false);
    label->Setup();
    TData value = Int(42);
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), value);
    EXPECT_EQ(GetWindowTextString(label->Control()), "42");
    TData none;
    // An event without a value clears the text. It does not leave "42" standing.
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), none);
    EXPECT_EQ(GetWindowTextString(label->Control()), "");
    Source source(Str("97проц.=А"_cp));
    label->Text = source.Link();
    value = Int(42);
    // Once Text is connected, the pulled value wins over the 42 carried by the event.
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), value);
    EXPECT_EQ(GetWindowTextString(label->Control()), std::string("97проц.=А"_cp));
}

TEST_F(LabelTest, Label_AutoSizeGrowsAFourByFourLabelToItsText) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 4, 4, true);
    label->Font = MakeFont("MS Sans Serif", 12, 1, 0, 1);
    label->Setup();
    TData value = Str("0проц.="_cp);
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), value);
    SIZE text{};
    ASSERT_TRUE(MeasureStaticText(label->Control(), &text));
    EXPECT_GT(text.cx, 20);
    // The window is made one pixel larger than the measured text in both directions.
    EXPECT_EQ(ClientOf(label->Control()), (RECT{0, 0, text.cx + 1, text.cy + 1}));
    // A longer text grows it further.
    value = Str("99проц.=Квадрат"_cp);
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), value);
    // text still holds the size of the first string, so this compares the new width with the old
    // one.
    EXPECT_GT(ClientOf(label->Control()).right, text.cx + 1);
}

TEST_F(LabelTest, Label_CaptionIsShownBySetupAndSizedWhenAutoSize) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 118, 17, true);
    label->Caption = "Уровень чёрно-белого"_cp;
    label->Setup();
    EXPECT_EQ(GetWindowTextString(label->Control()), std::string("Уровень чёрно-белого"_cp));
    SIZE text{};
    MeasureStaticText(label->Control(), &text);
    // No event was fired, so it is Setup that replaced the width of 118 with that of the caption.
    EXPECT_EQ(ClientOf(label->Control()).right, text.cx + 1);
}

TEST_F(LabelTest, Label_WithoutAutoSizeKeepsItsSize) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 4, 4, false);
    label->Setup();
    TData value = Str("a long text");
    Fire(MakeLink<&TQXLabel::SetText>(0, label.get()), value);
    EXPECT_EQ(ClientOf(label->Control()), (RECT{0, 0, 4, 4}));
}

TEST_F(LabelTest, Label_TextAlignMakesAWordWrappingStatic) {
    auto form = MakeForm();
    TQXLabel label(form->Control());
    // The low five bits of a static's style hold its type. Masking them out keeps the other window
    // style bits from disturbing the comparison.
    EXPECT_EQ(GetWindowLongPtrA(label.Control(), GWL_STYLE) & 0x1F, SS_LEFTNOWORDWRAP);
    // The values of TextAlign do not follow the SS_ constants: 2 is centred and 1 is right, while
    // SS_CENTER is 1 and SS_RIGHT is 2. Passing one for the other would swap the two.
    label.TextAlign(2);
    EXPECT_EQ(GetWindowLongPtrA(label.Control(), GWL_STYLE) & 0x1F, SS_CENTER);
    label.TextAlign(1);
    EXPECT_EQ(GetWindowLongPtrA(label.Control(), GWL_STYLE) & 0x1F, SS_RIGHT);
    label.TextAlign(0);
    EXPECT_EQ(GetWindowLongPtrA(label.Control(), GWL_STYLE) & 0x1F, SS_LEFT);
}

TEST_F(LabelTest, Label_ClickFiresOnClick) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 100, 17, false);
    label->Caption = "click me";
    label->Setup();
    Recorder clicks;
    label->OnClick = clicks.Link();
    display.Click(label->Control(), {5, 5});
    EXPECT_EQ(clicks.Count(), 1);
}

TEST_F(LabelTest, Label_HoverWithDefaultsChangesNothingAndHoverColorRecolours) {
    auto form = MakeForm();
    auto label = MakeLabel(form->Control(), 100, 17, false);
    label->Caption = "Hover";
    label->Setup();
    // The mouse is parked on the form, outside the label, so the first snapshot surely shows the
    // label without hover.
    display.MoveMouse(form->Control(), {300, 200});
    const std::vector<COLORREF> before = Pixels(label->Control());
    display.MoveMouse(label->Control(), {5, 5});
    EXPECT_EQ(Pixels(label->Control()), before);

    label->HoverColor = RGB(255, 0, 0);
    label->HoverCursor = IDC_HAND;
    // The mouse has to leave first, so that the next move enters the label anew with the hover
    // properties just set.
    display.MoveMouse(form->Control(), {300, 200});
    display.MoveMouse(label->Control(), {6, 6});
    const std::vector<COLORREF> hovered = Pixels(label->Control());
    EXPECT_NE(std::count(hovered.begin(), hovered.end(), RGB(255, 0, 0)), 0);
    EXPECT_EQ(GetCursor(), IDC_HAND);
    display.MoveMouse(form->Control(), {300, 200});
    // Leaving must restore the earlier look exactly, not just remove the red.
    EXPECT_EQ(Pixels(label->Control()), before);
}

}  // namespace
