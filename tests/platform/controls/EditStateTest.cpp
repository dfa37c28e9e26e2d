// The edit box's text, caret and selection without a window.
#include <gtest/gtest.h>

#include "platform/controls/EditState.h"

using platform::EditState;
using platform::FirstLine;

namespace {

// The text has to be set before the selection, because SetSel clamps its positions to the text
// length. An anchor greater than the caret gives a selection made backwards.
EditState With(std::string_view text, std::size_t anchor, std::size_t caret) {
    EditState s;
    s.SetText(text);
    s.SetSel(long(anchor), long(caret));
    return s;
}

}  // namespace

TEST(EditState, ReplaceSelectionHonoursTheLimitAndReportsTheCut) {
    EditState s = With("abcd", 1, 3);  // "bc" selected
    s.SetLimit(5);
    bool cut = false;
    EXPECT_TRUE(s.ReplaceSelection("XYZW", &cut));
    EXPECT_EQ(s.Text(), "aXYZd");  // room for three after removing two
    EXPECT_TRUE(cut);
    // The insertion began at 1 and three bytes went in, so the caret ends at 1 + 3 = 4. The text
    // is then at its limit of 5 with nothing selected, so "Q" has no room.
    EXPECT_EQ(s.Caret(), 4u);
    EXPECT_FALSE(s.HasSelection());
    EXPECT_FALSE(s.ReplaceSelection("Q", &cut)) << "full: nothing inserted";
    EXPECT_TRUE(cut);
}

TEST(EditState, BackspaceAndDeleteTakeTheSelectionOrOneByte) {
    struct Case {
        std::size_t anchor, caret;
        bool backspace;
        const char* expected;
        std::size_t caretAfter;
    };
    // With a selection, both keys remove "bc" whichever way it was made. Without one, Backspace
    // takes the byte before the caret and Delete the one after it, and at the matching end of the
    // text nothing happens.
    const Case cases[] = {
        {2, 2, true, "acd", 1}, {2, 2, false, "abd", 2}, {1, 3, true, "ad", 1},
        {3, 1, false, "ad", 1}, {0, 0, true, "abcd", 0}, {4, 4, false, "abcd", 4},
    };
    for (const Case& c : cases) {
        EditState s = With("abcd", c.anchor, c.caret);
        c.backspace ? s.Backspace() : s.Delete();
        EXPECT_EQ(s.Text(), c.expected) << c.anchor << "," << c.caret << "," << c.backspace;
        EXPECT_EQ(s.Caret(), c.caretAfter);
    }
}

TEST(EditState, ArrowsCollapseASelectionBeforeMovingAndShiftExtendsIt) {
    EditState s = With("hello world", 2, 5);
    s.Left(false, false);
    EXPECT_EQ(s.Caret(), 2u) << "collapses to the start";
    EXPECT_FALSE(s.HasSelection());
    // The first argument extends the selection and the second moves by word. Two extended steps
    // from 2 reach 4, and the word step then drops the selection and lands on 6, where "world"
    // begins.
    s.Right(true, false);
    s.Right(true, false);
    EXPECT_EQ(s.Selection(), "ll");
    s.Right(false, true);
    EXPECT_EQ(s.Caret(), 6u) << "Ctrl+Right: start of the next word";
    s.Left(true, true);
    EXPECT_EQ(s.Caret(), 0u);
    EXPECT_EQ(s.Selection(), "hello ");
    s.End(false);
    s.Home(true);
    EXPECT_EQ(s.Selection(), "hello world");
}

TEST(EditState, SetSelClampsAndTakesMinusOneAsEndOrNoSelection) {
    EditState s = With("abc", 0, 0);
    s.SetSel(0, -1);
    EXPECT_EQ(s.Selection(), "abc");
    s.SetSel(2, 99);
    EXPECT_EQ(s.SelStart(), 2u);
    EXPECT_EQ(s.SelEnd(), 3u);
    s.SetSel(3, 1);  // reversed: caret at the second value
    EXPECT_EQ(s.Caret(), 1u);
    EXPECT_EQ(s.Selection(), "bc");
    // A start of -1 drops the selection and leaves the caret at 1, ignoring the second value.
    s.SetSel(-1, 0);
    EXPECT_FALSE(s.HasSelection());
    EXPECT_EQ(s.Caret(), 1u);
}

TEST(EditState, SelectWordStopsAtSpaces) {
    EditState s = With("one two  three", 0, 0);
    // Byte 5 is the 'w'; the word runs from 4 to 7 and takes in neither the space before it nor
    // the two after.
    s.SelectWord(5);
    EXPECT_EQ(s.Selection(), "two");
}

TEST(EditState, FirstLineCutsAtTheFirstLineBreakOfAnyKind) {
    EXPECT_EQ(FirstLine("one\r\ntwo"), "one");
    EXPECT_EQ(FirstLine("one\ntwo\r"), "one");
    // A break at the very start gives an empty line, not the text that follows.
    EXPECT_EQ(FirstLine("\rx"), "");
    EXPECT_EQ(FirstLine("single"), "single");
}
