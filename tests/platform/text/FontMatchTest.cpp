// Which font a logical font gets: the free bitmap "MS Sans Serif" of
// fonts-wine at the size the height asks for, drawn as the classic window
// system drew it, or, without that package, an outline sans with Cyrillic.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/Dc.h"
#include "platform/os/Cp1251.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontMatch.h"
#include "platform/text/TextOut.h"

using namespace platform;

namespace {

const std::string kFolder = kWineFontFolder;

// True when fonts-wine's Windows-1251 "MS Sans Serif" is installed.
bool FreeMsSansSerifInstalled() { return std::filesystem::exists(kFolder + "/sserifer.fon"); }

// The metrics and a text width of a font made as the window elements make
// theirs.
struct Measured {
    TEXTMETRICA tm{};
    SIZE extent{};
    bool bitmap = false;
    std::string path;
};

Measured Measure(int32_t height, uint8_t style, std::string_view text) {
    HFONT font = CreateFontFromStyle("MS Sans Serif", height, style, DEFAULT_CHARSET);
    Bitmap bmp(4, 4);
    SelectObject(CanvasOf(bmp), font);
    Measured m;
    GetTextMetricsA(CanvasOf(bmp), &m.tm);
    GetTextExtentPoint32A(CanvasOf(bmp), text, &m.extent);
    if (FontFace* face = font->Face()) {
        m.bitmap = face->IsBitmap();
        m.path = face->Path();
    }
    SelectObject(CanvasOf(bmp), HFONT(nullptr));
    DeleteObject(font);
    return m;
}

}  // namespace

TEST(BitmapFont, PickBitmapSizeTakesTheLargestSizeNotAboveTheRequest) {
    // The three sizes of the classic face at 96 dots per inch: 8, 10 and 12
    // points, listed out of order.
    const std::vector<BitmapSize> sizes{{"c", 2, 20, 4}, {"a", 0, 13, 2}, {"b", 1, 16, 3}};
    struct Case {
        int32_t height;
        int expectedIndex;
    };
    const Case cases[] = {
        {-11, 0}, {-12, 0}, {-13, 1}, {-15, 1}, {-16, 2}, {-40, 2},  // character heights
        {-8, 0},                                                     // below every size: the smallest
        {13, 0},  {15, 0},  {16, 1},  {19, 1},  {20, 2},  {12, 0},   // cell heights
        {0, 0},                                                      // the default, 12 pixels
    };
    for (const Case& c : cases) {
        const BitmapSize* picked = PickBitmapSize(sizes, c.height);
        ASSERT_NE(picked, nullptr) << c.height;
        EXPECT_EQ(picked->index, c.expectedIndex) << "height " << c.height;
    }
    EXPECT_EQ(PickBitmapSize({}, -11), nullptr);
}

TEST(BitmapFont, OverstrikeBoldDrawsTheGlyphAgainOnePixelToTheRight) {
    Glyph g;
    g.left = 1;
    g.top = 2;
    g.width = 3;
    g.height = 2;
    g.advance = 5;
    g.coverage = {255, 0,   0,  //
                  0,   255, 255};
    const Glyph bold = OverstrikeBold(g);
    EXPECT_EQ(bold.width, 4);
    EXPECT_EQ(bold.height, 2);
    EXPECT_EQ(bold.advance, 6);
    EXPECT_EQ(bold.left, 1);
    EXPECT_EQ(bold.top, 2);
    EXPECT_EQ(bold.coverage, (std::vector<uint8_t>{255, 255, 0, 0,  //
                                                   0, 255, 255, 255}));
}

TEST(BitmapFont, ReadBitmapSizeTakesOnlyWindowsBitmapFacesOfTheCodePageAndResolution) {
    const std::string junk = testing::TempDir() + "vv-not-a-font.fon";
    std::ofstream(junk, std::ios::binary) << "MZ this is no font";
    EXPECT_FALSE(ReadBitmapSize(junk, 0, RUSSIAN_CHARSET, 96));
    EXPECT_FALSE(ReadBitmapSize(testing::TempDir() + "vv-missing.fon", 0, RUSSIAN_CHARSET, 96));
    std::remove(junk.c_str());
    if (!FreeMsSansSerifInstalled()) GTEST_SKIP() << "fonts-wine is not installed";

    struct Case {
        const char* file;
        int index;
        uint8_t charSet;
        int dpi;
        bool taken;
    };
    const Case cases[] = {
        {"sserifer.fon", 0, RUSSIAN_CHARSET, 96, true},        // Windows-1251, 96 dpi
        {"sserifer.fon", 2, RUSSIAN_CHARSET, 96, true},        //
        {"sserifer.fon", 9, RUSSIAN_CHARSET, 96, false},       // no such face
        {"sserife.fon", 0, RUSSIAN_CHARSET, 96, false},        // Windows-1252
        {"sseriffr.fon", 0, RUSSIAN_CHARSET, 96, false},       // drawn for 120 dpi
        {"sseriffr.fon", 0, RUSSIAN_CHARSET, 120, true},       //
        {"ms_sans_serif.ttf", 0, RUSSIAN_CHARSET, 96, false},  // bitmap strikes in a TrueType file
    };
    for (const Case& c : cases) {
        const auto size = ReadBitmapSize(kFolder + "/" + c.file, c.index, c.charSet, c.dpi);
        EXPECT_EQ(size.has_value(), c.taken) << c.file << " " << c.index;
        if (size) {
            EXPECT_GT(size->CharHeight(), 0);
            EXPECT_EQ(size->index, c.index);
        }
    }
}

// Which face the program's font is: with fonts-wine the free bitmap "MS Sans
// Serif", whose 8- and 12-point sizes have exactly the character heights
// the controls ask for; without it an outline font, which only comes close.
TEST(FontMatch, MsSansSerifIsTheFreeBitmapFaceWhenInstalledElseAnOutlineFont) {
    const Measured small = Measure(-11, 0, "Запомнить"_cp);
    const Measured large = Measure(-16, kFontStyleBold, "Запомнить"_cp);
    ASSERT_FALSE(small.path.empty());
    if (!FreeMsSansSerifInstalled()) {
        std::printf("fonts-wine is not installed: \"MS Sans Serif\" is drawn with %s\n", small.path.c_str());
        EXPECT_FALSE(small.bitmap);
        EXPECT_FALSE(large.bitmap);
        EXPECT_EQ(small.tm.tmHeight - small.tm.tmInternalLeading, 11);
        return;
    }
    std::printf("\"MS Sans Serif\" is the bitmap font %s\n", small.path.c_str());
    for (const Measured* m : {&small, &large}) {
        EXPECT_TRUE(m->bitmap);
        EXPECT_EQ(std::filesystem::path(m->path).parent_path(), kFolder);
        EXPECT_EQ(m->tm.tmHeight, m->tm.tmAscent + m->tm.tmDescent);
        EXPECT_GT(m->tm.tmInternalLeading, 0);
    }
    EXPECT_EQ(small.tm.tmHeight - small.tm.tmInternalLeading, 11);
    EXPECT_EQ(large.tm.tmHeight - large.tm.tmInternalLeading, 16);
    // The sizes come from the family's list, the smallest first.
    const auto& sizes = BitmapFamilySizes("MS Sans Serif");
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.front().CharHeight(), 11);
    EXPECT_EQ(small.tm.tmHeight, sizes.front().cellHeight);
}

TEST(FontMatch, WithoutABitmapFamilyTheFallbackIsAnOutlineSansWithCyrillic) {
    const auto file = MatchOutlineFont("MS Sans Serif", false, false);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->path.find("DejaVu"), std::string::npos) << file->path;
    const auto face = FontFace::Open(*file, -11);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->IsBitmap());
    for (unsigned char byte : std::string_view("ЖжЁё"_cp)) EXPECT_TRUE(face->HasGlyph(byte)) << int(byte);
    EXPECT_EQ(face->Height() - face->InternalLeading(), 11);
    // A family without bitmap sizes goes the same way.
    EXPECT_TRUE(BitmapFamilySizes("DejaVu Sans").empty());
    const auto sans = MatchFont("DejaVu Sans", false, false, -11);
    ASSERT_TRUE(sans.has_value());
    EXPECT_EQ(FontFace::Open(*sans, -11)->IsBitmap(), false);
}

TEST(FontMatch, BitmapBoldIsTheRegularGlyphOverstruckAndOnePixelWiderPerLetter) {
    if (!FreeMsSansSerifInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
    const std::string_view word = "Сохранить"_cp;
    for (int32_t height : {-11, -16}) {
        const Measured regular = Measure(height, 0, word);
        const Measured bold = Measure(height, kFontStyleBold, word);
        EXPECT_EQ(bold.extent.cx, regular.extent.cx + int32_t(word.size())) << height;
        EXPECT_EQ(bold.tm.tmHeight, regular.tm.tmHeight);
        EXPECT_EQ(bold.tm.tmMaxCharWidth, regular.tm.tmMaxCharWidth + 1);
    }
    // Each bold glyph is its regular glyph drawn twice, one pixel apart.
    HFONT regular = CreateFontFromStyle("MS Sans Serif", -16, 0, DEFAULT_CHARSET);
    HFONT bold = CreateFontFromStyle("MS Sans Serif", -16, kFontStyleBold, DEFAULT_CHARSET);
    for (unsigned char byte : word) {
        const Glyph& made = bold->Face()->GlyphOf(byte);
        const Glyph expected = OverstrikeBold(regular->Face()->GlyphOf(byte));
        EXPECT_EQ(made.coverage, expected.coverage) << int(byte);
        EXPECT_EQ(made.advance, expected.advance) << int(byte);
    }
    DeleteObject(regular);
    DeleteObject(bold);
}
