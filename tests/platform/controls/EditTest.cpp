// The single-line edit box driven with injected keys and mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/Edit.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "tests/platform/controls/ControlTesting.h"

using namespace platform;

namespace {

class EditTest : public controltest::ControlTest {
protected:
    // Focuses the new box, so keys injected next go to it, and clears the log, so Changes starts
    // at zero. Making a second box therefore also wipes what the first one reported. The sunken
    // edge takes 2 pixels per side: the default box is 150 wide with a client width of 146.
    HWND Box(uint32_t style = ES_AUTOHSCROLL, const char* text = "", RECT r = RECT{10, 10, 160, 30}) {
        const HWND e = Make(kEditClass, text, style, r, 0, 5, WS_EX_CLIENTEDGE);
        SetFocus(e);
        display.RunUntilIdle();
        log.Clear();
        return e;
    }
    // The modifier is released again afterwards, so keys pressed after a chord arrive plain.
    void Chord(uint32_t modifier, uint32_t key) {
        display.KeyDown(modifier);
        display.PressKey(key);
        display.KeyUp(modifier);
    }
    // EM_GETSEL writes the two ends through the pointers passed as parameters, lower end first, so
    // the caret's side of the selection cannot be read from the result.
    static std::pair<uint32_t, uint32_t> Sel(HWND e) {
        uint32_t start = 0, end = 0;
        SendMessageA(e, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return {start, end};
    }
    int Changes(HWND e) const {
        const auto codes = Commands(e);
        return int(std::count(codes.begin(), codes.end(), EN_CHANGE));
    }
    // Columns of the client area holding dark (text) pixels: first and last.
    std::pair<int, int> InkColumns(HWND e) {
        const Picture shot = Snapshot(e);
        // Both stay -1 when there is no ink. Scanning column by column makes the first hit the
        // leftmost column and the latest hit the rightmost. Only pure black counts, which the
        // caret is too, so a test that wants text alone takes the focus away first.
        int first = -1, last = -1;
        for (int x = 0; x < shot.width; ++x)
            for (int y = 0; y < shot.height; ++y)
                if (shot.At(x, y) == RGB(0, 0, 0)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

}  // namespace

TEST_F(EditTest, TypingCyrillicStoresTheBytesAndReportsEachChange) {
    const HWND e = Box();
    display.Type("Привет, мир"_cp);
    EXPECT_EQ(GetWindowTextString(e), "Привет, мир"_cp);
    // In the one-byte code page the text is 6 + 1 + 1 + 3 = 11 bytes, and each typed character
    // reports one change.
    EXPECT_EQ(GetWindowTextLengthA(e), 11);
    EXPECT_EQ(Changes(e), 11);
    EXPECT_EQ(LOWORD(log.Last(form, WM_COMMAND)->wParam), 5) << "the box's id";
}

TEST_F(EditTest, BackspaceDeleteArrowsHomeAndEndEditAtTheCaret) {
    const HWND e = Box();
    display.Type("abcdef");
    display.PressKey(VK_HOME);
    display.PressKey(VK_RIGHT);
    display.PressKey(VK_DELETE);  // a|cdef
    display.PressKey(VK_END);
    display.PressKey(VK_BACK);  // acde|
    display.PressKey(VK_LEFT);
    display.PressKey(VK_LEFT);
    display.Type("X");  // acXde
    EXPECT_EQ(GetWindowTextString(e), "acXde");
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{3, 3}));
    // Six typed letters, then Delete, Backspace and the "X" make nine changes; caret movement
    // reports none.
    EXPECT_EQ(Changes(e), 6 + 3);
}

TEST_F(EditTest, ShiftSelectsAndTypingReplacesTheSelection) {
    const HWND e = Box();
    display.Type("hello");
    display.KeyDown(VK_SHIFT);
    display.PressKey(VK_LEFT);
    display.PressKey(VK_LEFT);
    display.KeyUp(VK_SHIFT);
    // Two steps left from 5 select "lo". The 'p' replaces it and the '!' is simply added, which
    // gives "hel" + "p!".
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{3, 5}));
    display.Type("p!");
    EXPECT_EQ(GetWindowTextString(e), "help!");
    Chord(VK_SHIFT, VK_HOME);
    display.PressKey(VK_DELETE);
    EXPECT_EQ(GetWindowTextString(e), "");
}

TEST_F(EditTest, CopyCutAndPasteGoThroughTheClipboardAndPasteKeepsOneLine) {
    const HWND e = Box();
    display.Type("abc");
    Chord(VK_CONTROL, 'A');
    // Copying must leave the selection in place, because the Ctrl+X further down relies on it to
    // have something to cut.
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(GetClipboardText(), "abc");
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(GetWindowTextString(e), "");
    SetClipboardText("first\r\nsecond");
    // Without this the changes from typing and cutting would be counted along with the paste,
    // which must report exactly one.
    log.Clear();
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(GetWindowTextString(e), "first");
    EXPECT_EQ(Changes(e), 1);
    SetClipboardText("\nonly a break");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(GetWindowTextString(e), "first") << "an empty first line pastes nothing";
}

TEST_F(EditTest, DraggingTheMouseSelectsAndShiftClickExtends) {
    const HWND e = Box(ES_AUTOHSCROLL, "one two three");
    // A press near the left edge puts the anchor at 0, and x = 140 is past the end of the text, so
    // the caret stops at its length, 13.
    display.Press(e, POINT{1, 5});
    display.MoveMouse(e, POINT{140, 5});
    display.Release(e, POINT{140, 5});
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{0, 13}));
    display.Click(e, POINT{40, 5});  // inside "two"
    const auto [caret, same] = Sel(e);
    EXPECT_EQ(caret, same) << "a click collapses the selection";
    // The exact position depends on glyph widths, so the test accepts 5 to 7, within or at the end
    // of the word that spans 4 to 7.
    EXPECT_GT(caret, 4u);
    EXPECT_LT(caret, 8u);
    display.KeyDown(VK_SHIFT);
    display.Click(e, POINT{140, 5});
    display.KeyUp(VK_SHIFT);
    // The plain click left the anchor at `caret`, and Shift+click moves just the other end.
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{caret, 13}));
}

TEST_F(EditTest, DoubleClickSelectsAWord) {
    const HWND e = Box(ES_AUTOHSCROLL, "one two three");
    // This first click merely places the caret; both clicks use the same point so that the second
    // press counts as a double click.
    display.Click(e, POINT{40, 5});
    display.Click(e, POINT{40, 5});  // the second press comes as a double click
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{4, 7}));
}

TEST_F(EditTest, ReadOnlyBoxRefusesChangesButCopiesAndMoves) {
    const HWND e = Box(ES_AUTOHSCROLL | ES_READONLY, "fixed");
    display.Type("x");
    display.PressKey(VK_BACK);
    display.PressKey(VK_DELETE);
    SetClipboardText("pasted");
    Chord(VK_CONTROL, 'V');
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(GetWindowTextString(e), "fixed");
    EXPECT_EQ(Changes(e), 0);
    // Caret movement and selection still work in a read-only box: from the end, Shift+Left selects
    // the final "d".
    display.PressKey(VK_END);
    Chord(VK_SHIFT, VK_LEFT);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(GetClipboardText(), "d");
    // A wParam of 0 lifts the read-only state. The "d" is still selected, so the "!" replaces it
    // and the text becomes "fixe!".
    SendMessageA(e, EM_SETREADONLY, 0, 0);
    display.Type("!");
    EXPECT_EQ(GetWindowTextString(e), "fixe!");
}

TEST_F(EditTest, PasswordBoxShowsStarsAndRefusesToCopy) {
    const HWND secret = Box(ES_AUTOHSCROLL | ES_PASSWORD, "abc", RECT{10, 10, 110, 30});
    // This box has the same size as the password box, because comparing two Pictures compares
    // width, height and every pixel. The focus is then removed so that a caret in one of them
    // cannot make a difference.
    const HWND stars = Box(ES_AUTOHSCROLL, "***", RECT{10, 50, 110, 70});
    SetFocus(0);
    display.RunUntilIdle();
    EXPECT_TRUE(Snapshot(secret) == Snapshot(stars));
    SetClipboardText("before");
    // Everything is selected first, so the unchanged clipboard shows a refusal and not merely an
    // empty selection.
    SendMessageA(secret, EM_SETSEL, 0, -1);
    SendMessageA(secret, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(GetWindowTextString(secret), "abc");
}

TEST_F(EditTest, SetTextReportsAChangeEvenForTheSameText) {
    const HWND e = Box(ES_AUTOHSCROLL, "same");
    SetWindowTextA(e, "same");
    SetWindowTextA(e, "");
    SetWindowTextA(e, "");
    // One report for each of the three calls, even where "" replaces "".
    EXPECT_EQ(Changes(e), 3);
    EXPECT_EQ(Sel(e), (std::pair<uint32_t, uint32_t>{0, 0}));
}

TEST_F(EditTest, EnterTabAndOtherControlCharactersTypeNothing) {
    const HWND e = Box(ES_AUTOHSCROLL, "x");
    display.PressKey(VK_RETURN);
    display.PressKey(VK_ESCAPE);
    // Sending the character straight to the box tests its own filtering, with no key handling in
    // between.
    SendMessageA(e, WM_CHAR, '\t', 0);
    EXPECT_EQ(GetWindowTextString(e), "x");
    EXPECT_EQ(Changes(e), 0);
}

TEST_F(EditTest, AutoScrollTakesLongTextAndWithoutItTypingStopsWhenFull) {
    const HWND scrolling = Box(ES_AUTOHSCROLL, "", RECT{10, 10, 60, 30});
    display.Type("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(GetWindowTextLengthA(scrolling), 20);
    // The caret at the end stays in view: the last column of ink lies near
    // the right edge and the text's start is scrolled out.
    EXPECT_GT(InkColumns(scrolling).second, 35);

    // ES_LEFT alone leaves out ES_AUTOHSCROLL, so typing stops once the width is used up. How many
    // letters fit depends on the font, so the test only demands more than none and fewer than 20.
    const HWND fixed = Box(ES_LEFT, "", RECT{10, 40, 60, 60});
    display.Type("WWWWWWWWWWWWWWWWWWWW");
    const int kept = GetWindowTextLengthA(fixed);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
}

TEST_F(EditTest, AlignmentPlacesTextThatFits) {
    const HWND left = Box(ES_LEFT, "ab", RECT{10, 10, 160, 30});
    const HWND centre = Box(ES_CENTER, "ab", RECT{10, 40, 160, 60});
    const HWND right = Box(ES_RIGHT, "ab", RECT{10, 70, 160, 90});
    SetFocus(0);
    display.RunUntilIdle();
    EXPECT_LT(InkColumns(left).second, 20);
    const auto [cFirst, cLast] = InkColumns(centre);
    // The middle of the 146-pixel client width is 73; 3 pixels of slack cover rounding and the
    // blank margins of the glyphs.
    EXPECT_NEAR((cFirst + cLast) / 2, 146 / 2, 3);
    EXPECT_GT(InkColumns(right).first, 125);
}

TEST_F(EditTest, ClientEdgeIsSunkenAndBorderIsALine) {
    const HWND sunken = Box(ES_AUTOHSCROLL, "", RECT{10, 10, 110, 30});
    // Made directly, because Box would add the sunken edge that this window must not have.
    const HWND lined = Make(kEditClass, "", WS_BORDER, RECT{10, 40, 110, 60});
    RECT a, b;
    // The edges lie outside the client area, so they are sampled in screen coordinates taken from
    // the window rectangles.
    GetWindowRect(sunken, &a);
    GetWindowRect(lined, &b);
    EXPECT_EQ(display.Pixel(POINT{a.left, a.top}), RGB(128, 128, 128));
    EXPECT_EQ(display.Pixel(POINT{a.left + 1, a.top + 1}), RGB(0, 0, 0));
    EXPECT_EQ(display.Pixel(POINT{b.left, b.top}), RGB(0, 0, 0));
    EXPECT_EQ(display.Pixel(POINT{b.left + 1, b.top + 1}), RGB(255, 255, 255));
}

TEST_F(EditTest, FocusedBoxShowsTheCaretAndSelectionInHighlight) {
    const HWND e = Box(ES_AUTOHSCROLL, "");
    const RECT caretArea{0, 0, 8, 16};
    // The box is empty, so black pixels in this corner can come only from the caret.
    EXPECT_GT(CountColor(e, caretArea, RGB(0, 0, 0)), 5) << "the caret at the start";
    display.Type("abc");
    Chord(VK_CONTROL, 'A');
    EXPECT_GT(CountColor(e, RECT{0, 0, 40, 16}, RGB(0, 0, 128)), 20);
    SetFocus(0);
    display.RunUntilIdle();
    EXPECT_EQ(CountColor(e, RECT{0, 0, 40, 16}, RGB(0, 0, 128)), 0) << "hidden without focus";
}
