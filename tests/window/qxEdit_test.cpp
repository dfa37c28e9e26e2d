// The edit box element: typing, Enter, change reports, borders.
#include "window/qxEdit.h"

#include "WindowTesting.h"
#include "platform/controls/Edit.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"

namespace {

using namespace platform;
using namespace wtest;

class EditTest : public WindowTest {
protected:
    // Leaves Setup to the test, because options such as InitialText, Password and the links that
    // watch Setup have to be in place before it.
    std::unique_ptr<TQXEdit> MakeEdit(HWND parent, uint8_t edge = 2) {
        auto e = std::make_unique<TQXEdit>(parent);
        e->Left = 100;
        e->Top = 180;
        e->Width = 50;
        e->Height = 20;
        e->Color = 0xFF000005;
        e->Edge = edge;
        // Text gets its answer through this member pointer; with a null pointer it answers NULL
        // instead of a string.
        e->ReadText = &TQXEdit::ReadControlText;
        return e;
    }
    // Reads the text by a pull, as a linked element would, and checks on the way that the answer
    // is a string. EXPECT is used because ASSERT needs a function that returns void.
    static std::string TextOf(TQXEdit& edit) {
        TData d;
        Pull(MakeLink<&TQXEdit::Text>(0, &edit), d);
        EXPECT_EQ(d.Type(), dtString);
        return d.StrValue.Str();
    }
};

// With OnEnter linked, Return hands over the text and then clears the box. The key is used up on
// the way, so OnKeyDown sees 'A' and 'B' but no 13, and OnChange stays at its two reports.
TEST_F(EditTest, Edit_EnterWithOnEnterFiresTheTextAndEmptiesTheBoxSilently) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Setup();
    Recorder enter, change, keys;
    edit->OnEnter = enter.Link();
    edit->OnChange = change.Link();
    edit->OnKeyDown = keys.Link();
    SetFocus(edit->Control());
    display.Type("ab");
    EXPECT_EQ(change.Texts(), (std::vector<std::string>{"a", "ab"}));
    display.PressKey(VK_RETURN);
    EXPECT_EQ(enter.Texts(), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(TextOf(*edit), "");
    EXPECT_EQ(change.Count(), 2);  // the emptying is not reported
    EXPECT_EQ(keys.Ints(), (std::vector<int32_t>{'A', 'B'}));
    // Typing again shows that change reports were held back only for the emptying and are not
    // switched off for good.
    display.Type("c");
    EXPECT_EQ(change.Texts(), (std::vector<std::string>{"a", "ab", "c"}));
    EXPECT_EQ(TextOf(*edit), "c");
}

// With nothing linked to OnEnter, Return is reported as key 13 and the text stays as it was.
TEST_F(EditTest, Edit_EnterWithoutOnEnterIsAnOrdinaryKey) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Setup();
    Recorder keys;
    edit->OnKeyDown = keys.Link();
    SetFocus(edit->Control());
    display.Type("x");
    display.PressKey(VK_RETURN);
    EXPECT_EQ(keys.Ints(), (std::vector<int32_t>{'X', 13}));
    EXPECT_EQ(TextOf(*edit), "x");
}

TEST_F(EditTest, Edit_InitialTextIsShownWithoutAChangeReport) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->InitialText = "start";
    Recorder change;
    // Linked before Setup, so a report caused by filling in the text would be counted.
    edit->OnChange = change.Link();
    edit->Setup();
    EXPECT_EQ(TextOf(*edit), "start");
    EXPECT_EQ(change.Count(), 0);
    SetFocus(edit->Control());
    // Puts the caret after the last letter, so that Backspace has the "t" to remove.
    display.PressKey(VK_END);
    display.PressKey(VK_BACK);
    EXPECT_EQ(change.Texts(), (std::vector<std::string>{"star"}));
}

TEST_F(EditTest, Edit_TextIsAStringEvenWhenEmptyAndNullWithoutAReader) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Setup();
    EXPECT_EQ(TextOf(*edit), "");
    edit->ReadText = nullptr;
    // Starts with a value in it, so that NULL afterwards shows the pull has overwritten it.
    TData d = Int(5);
    Pull(MakeLink<&TQXEdit::Text>(0, edit.get()), d);
    EXPECT_EQ(d.Type(), dtNULL);
}

TEST_F(EditTest, Edit_CyrillicTypedTextArrivesAsWindows1251) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Setup();
    SetFocus(edit->Control());
    display.Type("Метка"_cp);
    // The bytes are compared: Windows-1251 holds this word in five, where UTF-8 needs ten.
    EXPECT_EQ(TextOf(*edit), std::string("Метка"_cp));
}

// Small and capital A share one virtual key code, so the form's test for 'A' swallows the first
// and the last letter and only "b" is left.
TEST_F(EditTest, Edit_AKeySwallowedByTheFormTypesNothing) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Setup();
    Recorder formKeys, change;
    form->OnKeyDown = formKeys.Link();
    edit->OnChange = change.Link();
    formKeys.onHit = [&](const TData& key) {
        if (key.IntValue == 'A') form->SetKeyOverride(0);
    };
    SetFocus(edit->Control());
    display.Type("abA");
    EXPECT_EQ(TextOf(*edit), "b");
    EXPECT_EQ(change.Texts(), (std::vector<std::string>{"b"}));
}

struct EdgeCase {
    uint8_t edge;
    bool border;
    bool clientEdge;
};

// Edge 1 gives the plain line and both 0 and 2 give the sunken edge; the two styles never come
// together.
TEST_F(EditTest, Edit_EdgeChoosesBetweenSunkenEdgeAndLine) {
    auto form = MakeForm();
    for (const EdgeCase c : {EdgeCase{2, false, true}, EdgeCase{0, false, true}, EdgeCase{1, true, false}}) {
        auto edit = MakeEdit(form->Control(), c.edge);
        edit->Setup();
        // The edge is printed as int, since a uint8_t would come out as a character.
        EXPECT_EQ((GetWindowLongPtrA(edit->Control(), GWL_STYLE) & WS_BORDER) != 0, c.border) << int(c.edge);
        EXPECT_EQ((GetWindowLongPtrA(edit->Control(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, c.clientEdge)
            << int(c.edge);
    }
}

TEST_F(EditTest, Edit_OptionsBecomeStyles) {
    auto form = MakeForm();
    auto edit = MakeEdit(form->Control());
    edit->Password = true;
    edit->ReadOnly = true;
    edit->TextAlign = 2;
    edit->Setup();
    const auto style = uint32_t(GetWindowLongPtrA(edit->Control(), GWL_STYLE));
    EXPECT_TRUE(style & ES_PASSWORD);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    // TextAlign has its own numbering: 2 means centred here, while ES_CENTER is 1 and ES_RIGHT is
    // 2. The mask keeps just the alignment bits.
    EXPECT_EQ(style & 0x3u, ES_CENTER);
    SetFocus(edit->Control());
    display.Type("z");
    // Being read-only, the box ignores the typed letter even though it has the focus.
    EXPECT_EQ(TextOf(*edit), "");
}

}  // namespace
