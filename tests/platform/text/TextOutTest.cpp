// Text drawing and measuring with real fonts: Cyrillic letters in
// Windows-1251 come out as their own glyphs, in the DC's colours.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/gdi/Dc.h"
#include "platform/gdi/Fill.h"
#include "platform/os/Cp1251.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextOut.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace textOutTest {

using namespace platform;

namespace {

// Draws short Windows-1251 strings into small bitmaps and compares the resulting pixels with each
// other and with the measured extents and metrics, so no stored reference pictures are needed.
// Fonts come from the fixture, which deletes them after the test body has ended. Selecting a font
// into a bitmap's DC has to come before measuring or drawing there. Expected positions are worked
// out from the reference point given to the draw call plus the measured width, height or ascent.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A font made the way the window elements make theirs.
HFONT SansFont(int32_t height, int weight = FW_NORMAL, bool underline = false) {
    return CreateFontA(height, 0, 0, 0, weight, 0, underline, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
}

// The pixels of a text drawn black on white, as one vector.
std::vector<COLORREF> Render(HFONT font, std::string_view text, int w = 40, int h = 24) {
    Bitmap bmp(w, h);
    bmp.Fill(kWhite);
    SelectObject(CanvasOf(bmp), font);
    // Another test here shows that a fresh DC fills the text cells. Transparent mode leaves only
    // glyphs and bars on the white, which is what lets Inked count them.
    SetBkMode(CanvasOf(bmp), TRANSPARENT);
    TextOutA(CanvasOf(bmp), 2, 2, text);
    // Pixels are stored row by row, so pixel (x, y) has index y * w + x and index / w gives the
    // row again. The underline and strike-out tests depend on this order.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(bmp.PixelAt(x, y));
    return pixels;
}

int Inked(const std::vector<COLORREF>& pixels) {
    int n = 0;
    // Partly blended edge pixels count as ink too, because only exact white is left out.
    for (COLORREF c : pixels) n += c != kWhite;
    return n;
}

class TextOut : public ::testing::Test {
protected:
    void TearDown() override {
        // The bitmaps local to a test body are already destroyed here, so no font is deleted while
        // one of them still has it selected.
        for (HFONT f : fonts_) DeleteObject(f);
    }
    HFONT Font(int32_t height, int weight = FW_NORMAL, bool underline = false) {
        fonts_.push_back(SansFont(height, weight, underline));
        return fonts_.back();
    }
    std::vector<HFONT> fonts_;
};

}  // namespace

TEST_F(TextOut, EveryCyrillicLetterHasItsOwnGlyph) {
    HFONT font = Font(-16);
    ASSERT_NE(font->Face(), nullptr);
    std::set<std::vector<COLORREF>> images;
    // These 64 bytes are А to я in Windows-1251; Ё and ё lie outside the range. The counter is an
    // int because an unsigned char would wrap from 255 to 0 and the loop would never end.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        EXPECT_TRUE(font->Face()->HasGlyph(static_cast<unsigned char>(byte))) << byte;
        const char letter = static_cast<char>(byte);
        const auto image = Render(font, std::string_view(&letter, 1));
        // The set alone would accept one blank picture as distinct, so each letter must also leave
        // some ink.
        EXPECT_GT(Inked(image), 4) << byte;
        images.insert(image);
    }
    // Missing-glyph boxes would all look alike; 64 letters give 64 pictures.
    EXPECT_EQ(images.size(), 64u);
}

TEST_F(TextOut, CaptionAtEightPointsDrawsGlyphsAndMeasuresAPlausibleWidth) {
    HFONT font = Font(-11);  // 8 points at 96 dots per inch
    const std::string_view caption = "Запомнить"_cp;
    // One byte per letter: the same word in UTF-8 would be 18 bytes long. All nine letters differ,
    // hence nine distinct pictures below.
    ASSERT_EQ(caption.size(), 9u);
    std::set<std::vector<COLORREF>> letters;
    for (char c : caption) letters.insert(Render(font, std::string_view(&c, 1)));
    EXPECT_EQ(letters.size(), 9u);

    Bitmap bmp(10, 10);
    SelectObject(CanvasOf(bmp), font);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(CanvasOf(bmp), caption, &size));
    // The bounds are 36 to 81 pixels, an average of 4 to 9 per letter, wide enough to hold for
    // different matched fonts.
    EXPECT_GE(size.cx, 9 * 4);
    EXPECT_LE(size.cx, 9 * 9);
    EXPECT_GE(size.cy, 11);
    EXPECT_LE(size.cy, 16);
    // Drawn at (2, 2), a text at the upper bounds ends at 2 + 81 = 83 and 2 + 16 = 18, so it fits
    // the 90 × 20 bitmap uncut.
    EXPECT_GT(Inked(Render(font, caption, 90, 20)), 60);
}

TEST_F(TextOut, WidthsAddUpLetterByLetterAndBoldIsWider) {
    Bitmap bmp(10, 10);
    HDC dc = CanvasOf(bmp);
    SelectObject(dc, Font(-16));
    SIZE a{}, b{}, ab{};
    GetTextExtentPoint32A(dc, "Ж"_cp, &a);
    GetTextExtentPoint32A(dc, "и"_cp, &b);
    GetTextExtentPoint32A(dc, "Жи"_cp, &ab);
    // Holds only while no kerning or rounding is applied across a pair of letters.
    EXPECT_EQ(ab.cx, a.cx + b.cx);
    EXPECT_GT(b.cx, 0);
    SIZE normal{}, bold{};
    GetTextExtentPoint32A(dc, "Уровень чёрно-белого"_cp, &normal);
    SelectObject(dc, Font(-16, FW_BOLD));
    GetTextExtentPoint32A(dc, "Уровень чёрно-белого"_cp, &bold);
    EXPECT_GT(bold.cx, normal.cx);
}

TEST_F(TextOut, NegativeHeightIsTheCharacterHeightPositiveTheCell) {
    Bitmap bmp(10, 10);
    HDC dc = CanvasOf(bmp);
    TEXTMETRICA tm;
    SelectObject(dc, Font(-11));
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // A negative height excludes the internal leading, so it is subtracted before comparing with
    // 11.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SelectObject(dc, Font(20));
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // A positive height names the whole cell, leading included; one pixel of difference is
    // accepted.
    EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST_F(TextOut, OpaqueModeFillsTheCellsInTheBackgroundColour) {
    Bitmap bmp(40, 30);
    HDC dc = CanvasOf(bmp);
    bmp.Fill(kWhite);
    SelectObject(dc, Font(-11));
    SetBkColor(dc, RGB(255, 0, 0));
    SIZE size{};
    // Spaces leave no ink, so the fill is all there is to see. The background mode is not set
    // first: the test relies on a new DC being opaque.
    GetTextExtentPoint32A(dc, "  ", &size);
    TextOutA(dc, 3, 4, "  ");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 3 + size.cx && y >= 4 && y < 4 + size.cy;
            ASSERT_EQ(bmp.PixelAt(x, y), inside ? RGB(255, 0, 0) : kWhite) << x << "," << y;
        }
    bmp.Fill(kWhite);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 3, 4, "  ");
    // Pixel (4, 5) lies inside the cell that was red in the opaque pass.
    EXPECT_EQ(bmp.PixelAt(4, 5), kWhite);
}

TEST_F(TextOut, GlyphsTakeTheTextColourBlendedOnlyTowardsTheBackground) {
    Bitmap bmp(60, 24);
    HDC dc = CanvasOf(bmp);
    bmp.Fill(RGB(0, 0, 0));
    SelectObject(dc, Font(-16));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 200, 0));
    TextOutA(dc, 1, 1, "Ширина"_cp);
    int full = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = bmp.PixelAt(x, y);
            // Background and text colour both have zero red and blue, so a blend of the two can
            // only change green. Any red or blue would show that an edge was mixed with some other
            // colour.
            ASSERT_EQ(GetRValue(c), 0);
            ASSERT_EQ(GetBValue(c), 0);
            full += c == RGB(0, 200, 0);
        }
    EXPECT_GT(full, 10);
}

TEST_F(TextOut, UnderlineDrawsABarBelowTheBaseline) {
    HFONT plain = Font(-16), underlined = Font(-16, FW_NORMAL, true);
    // Spaces in the plain font draw nothing, so whatever the underlined font draws must be the
    // bar.
    EXPECT_EQ(Inked(Render(plain, "    ")), 0);
    const auto image = Render(underlined, "    ");
    EXPECT_GT(Inked(image), 10);
    TEXTMETRICA tm;
    Bitmap probe(1, 1);
    SelectObject(CanvasOf(probe), underlined);
    GetTextMetricsA(CanvasOf(probe), &tm);
    // Text drawn at y = 2 has its baseline on row 2 + ascent; every bar
    // pixel lies below it.
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (image[i] == kWhite) continue;
        // Dividing by Render's default width of 40 gives the row. With an ascent of 13, for
        // example, row 15 is the first one allowed.
        ASSERT_GT(int(i / 40), 2 + tm.tmAscent - 1);
    }
}

TEST_F(TextOut, StyleBitsGiveBoldItalicAndStrikeOut) {
    const std::string_view word = "Круг"_cp;
    std::vector<HFONT> fonts;
    for (uint8_t style : {0, 1, 2, 8}) {
        fonts.push_back(CreateFontFromStyle("MS Sans Serif", -16, style, DEFAULT_CHARSET));
        // These fonts bypass Font(), so they are added to fonts_ by hand to be deleted in
        // TearDown. The local vector keeps the order: index 1 is style 1, index 2 is style 2,
        // index 3 is style 8.
        fonts_.push_back(fonts.back());
    }
    EXPECT_TRUE(fonts[1]->Bold());
    EXPECT_TRUE(fonts[2]->Italic());
    EXPECT_TRUE(fonts[3]->StrikeOut());
    const auto plain = Render(fonts[0], word, 60);
    std::set<std::vector<COLORREF>> images{plain};
    for (std::size_t i = 1; i < fonts.size(); ++i) images.insert(Render(fonts[i], word, 60));
    // Four pictures mean that each style changed the plain one and that no two styles look alike.
    EXPECT_EQ(images.size(), 4u);
    // The strike-out bar crosses the gaps between letters above the baseline.
    EXPECT_EQ(Inked(Render(fonts[0], "    ", 60)), 0);
    const auto struck = Render(fonts[3], "    ", 60);
    TEXTMETRICA tm;
    Bitmap probe(1, 1);
    SelectObject(CanvasOf(probe), fonts[3]);
    GetTextMetricsA(CanvasOf(probe), &tm);
    int inked = 0;
    for (std::size_t i = 0; i < struck.size(); ++i) {
        if (struck[i] == kWhite) continue;
        ++inked;
        // Rows are counted at the width of 60 passed to Render. The bar must lie strictly between
        // the top row of the text, 2, and the baseline row.
        ASSERT_LT(int(i / 60), 2 + tm.tmAscent);
        ASSERT_GT(int(i / 60), 2);
    }
    EXPECT_GT(inked, 10);
}

TEST_F(TextOut, AlignmentFlagsMoveTheReferencePoint) {
    Bitmap bmp(10, 10);
    HDC dc = CanvasOf(bmp);
    SelectObject(dc, Font(-16));
    SIZE size{};
    GetTextExtentPoint32A(dc, "Ж"_cp, &size);
    // Returns the leftmost inked column, which is why x is the outer loop, or -1 if nothing was
    // drawn. The reference point (40, 20) leaves room for the letter on both sides.
    const auto inkLeft = [&](unsigned align) {
        Bitmap b(80, 40);
        b.Fill(kWhite);
        SelectObject(CanvasOf(b), dc->font);
        SetBkMode(CanvasOf(b), TRANSPARENT);
        SetTextAlign(CanvasOf(b), align);
        TextOutA(CanvasOf(b), 40, 20, "Ж"_cp);
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 40; ++y)
                if (b.PixelAt(x, y) != kWhite) return x;
        return -1;
    };
    const int left = inkLeft(TA_LEFT);
    // The glyph's own left bearing is the same in all three results and cancels out. With a width
    // of 15, right alignment moves the ink 15 pixels left and centring moves it 7, since the half
    // is rounded down.
    EXPECT_EQ(inkLeft(TA_RIGHT), left - size.cx);
    EXPECT_EQ(inkLeft(TA_CENTER), left - size.cx / 2);
}

TEST_F(TextOut, EqualFontsShareOneRenderedFace) {
    HFONT a = Font(-11), b = Font(-11), c = Font(-12);
    ASSERT_NE(a->Face(), nullptr);
    // The pointers are compared: separate font handles of equal description must lead to the same
    // face object, while one pixel of height gives another.
    EXPECT_EQ(a->Face(), b->Face());
    EXPECT_NE(a->Face(), c->Face());
    EXPECT_EQ(GetDefaultGuiFont()->Face(), a->Face());
}

}  // namespace textOutTest
