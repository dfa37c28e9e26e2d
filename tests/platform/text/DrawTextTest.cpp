// Text laid out in rectangles: alignment, lines, wrapping, measuring.
#include <gtest/gtest.h>

#include "platform/gdi/Dc.h"
#include "platform/os/Cp1251.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextOut.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The smallest rectangle holding every non-white pixel.
RECT InkBounds(const Bitmap& bmp) {
    // Starts inside out, so the first ink pixel sets all four edges. With no ink it stays {200,
    // 100, 0, 0} for the fixture's bitmap, which IsRectEmpty takes as empty.
    RECT r{bmp.Width(), bmp.Height(), 0, 0};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.PixelAt(x, y) != kWhite) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                // Right and bottom lie one past the last ink pixel, as is usual for a RECT: ink at
                // x = 149 gives right = 150.
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

class DrawText : public ::testing::Test {
protected:
    void SetUp() override {
        // In GDI a negative height asks for the height of the characters, not of the whole line.
        font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        bmp_.Fill(kWhite);
        SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
    }
    void TearDown() override {
        // The font is taken out of the canvas before it is deleted, so the canvas does not keep a
        // handle to a deleted font.
        SelectObject(dc(), HFONT(nullptr));
        DeleteObject(font_);
    }
    HDC dc() { return CanvasOf(bmp_); }
    int LineHeight() {
        TEXTMETRICA tm;
        GetTextMetricsA(dc(), &tm);
        return tm.tmHeight;
    }
    HFONT font_ = nullptr;
    Bitmap bmp_{200, 100};
};

}  // namespace

TEST_F(DrawText, CentredSingleLineSitsInTheMiddleOfTheRectangle) {
    RECT r{20, 10, 180, 90};
    DrawTextA(dc(), "Обучение"_cp, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT ink = InkBounds(bmp_);
    ASSERT_FALSE(IsRectEmpty(ink));
    // The rectangle's middle is (20 + 180) / 2 = 100 across and (10 + 90) / 2 = 50 down; the slack
    // allows for the blank space glyphs leave around their ink.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 2.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 50.0, 3.0);
}

TEST_F(DrawText, RightAlignedTextEndsAtTheRightEdge) {
    RECT r{0, 0, 150, 20};
    DrawTextA(dc(), "проц."_cp, &r, DT_RIGHT | DT_SINGLELINE);
    const RECT ink = InkBounds(bmp_);
    EXPECT_LE(ink.right, 150);
    EXPECT_GE(ink.right, 146);
    EXPECT_GT(ink.left, 100);
}

TEST_F(DrawText, CalcRectMeasuresWithoutDrawing) {
    SIZE size{};
    GetTextExtentPoint32A(dc(), "Сохранить обучение"_cp, &size);
    // One pixel each way: only the corner 5, 7 matters, and right and bottom are replaced by the
    // measure.
    RECT r{5, 7, 6, 8};
    const int h = DrawTextA(dc(), "Сохранить обучение"_cp, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, LineHeight());
    EXPECT_EQ(r, (RECT{5, 7, 5 + size.cx, 7 + LineHeight()}));
    EXPECT_TRUE(IsRectEmpty(InkBounds(bmp_)));
}

TEST_F(DrawText, LineBreaksAndWordWrappingMakeSeveralLines) {
    RECT two{0, 0, 200, 0};
    // CR and LF together make one break, so the height is two lines and not three.
    EXPECT_EQ(DrawTextA(dc(), "один\r\nдва"_cp, &two, DT_CALCRECT), 2 * LineHeight());
    SIZE word{};
    GetTextExtentPoint32A(dc(), "один"_cp, &word);
    EXPECT_EQ(two.right, word.cx);

    // Two pixels over one word leave no room for a second, so each of the three words gets its own
    // line.
    RECT narrow{0, 0, word.cx + 2, 0};
    EXPECT_EQ(DrawTextA(dc(), "один один один"_cp, &narrow, DT_CALCRECT | DT_WORDBREAK), 3 * LineHeight());
    EXPECT_EQ(narrow.right, word.cx + 2);
    RECT wide{0, 0, 200, 0};
    EXPECT_EQ(DrawTextA(dc(), "один один один"_cp, &wide, DT_CALCRECT | DT_WORDBREAK), LineHeight());
}

TEST_F(DrawText, DrawingStaysInsideTheRectangleUnlessNoClip) {
    RECT r{10, 10, 30, 30};
    DrawTextA(dc(), "Опознание с вероятностью"_cp, &r, DT_SINGLELINE);
    const RECT ink = InkBounds(bmp_);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
    // Clears the first drawing, so the bounds below belong to the unclipped one alone.
    bmp_.Fill(kWhite);
    DrawTextA(dc(), "Опознание с вероятностью"_cp, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(bmp_).right, 60);
}

TEST_F(DrawText, AmpersandUnderlinesTheNextLetterAndDoubleAmpersandIsKept) {
    RECT plain{0, 0, 0, 0}, prefixed{0, 0, 0, 0}, literal{0, 0, 0, 0};
    DrawTextA(dc(), "Запомнить"_cp, &plain, DT_CALCRECT | DT_SINGLELINE);
    DrawTextA(dc(), "&Запомнить"_cp, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    DrawTextA(dc(), "&Запомнить"_cp, &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The single ampersand takes no width; with DT_NOPREFIX it is drawn as a character and widens
    // the text.
    EXPECT_EQ(prefixed, plain);
    EXPECT_GT(literal.right, plain.right);

    RECT r{0, 0, 200, 40};
    DrawTextA(dc(), "Запомнить"_cp, &r, DT_SINGLELINE);
    const RECT without = InkBounds(bmp_);
    bmp_.Fill(kWhite);
    DrawTextA(dc(), "&Запомнить"_cp, &r, DT_SINGLELINE);
    EXPECT_GT(InkBounds(bmp_).bottom, without.bottom);  // the underline lies lower
}

TEST_F(DrawText, TabsExpandToStopsOnlyWhenAsked) {
    RECT kept{0, 0, 0, 0}, expanded{0, 0, 0, 0};
    DrawTextA(dc(), "a\tb", &kept, DT_CALCRECT | DT_SINGLELINE);
    DrawTextA(dc(), "a\tb", &expanded, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    TEXTMETRICA tm;
    GetTextMetricsA(dc(), &tm);
    SIZE b{};
    GetTextExtentPoint32A(dc(), "b", &b);
    // The stop lies eight average characters from the left edge; a ends before it, so b starts
    // there and the width is the stop plus b.
    EXPECT_EQ(expanded.right, 8 * tm.tmAveCharWidth + b.cx);
    EXPECT_NE(kept.right, expanded.right);
}
