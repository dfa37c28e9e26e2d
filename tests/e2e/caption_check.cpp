// Checks the captions in a screenshot of the real program against the free
// bitmap "MS Sans Serif" of fonts-wine, read here with FreeType alone and
// not through the program's text code: each caption must appear exactly as
// the font draws it, every glyph at its advance width (bold overstruck one
// pixel to the right and one pixel wider), so a clipped caption, another
// face or other widths all fail.
//
//   caption_check main|box SCREENSHOT.ppm FONT_FOLDER
// "main": the main window's client area after the screenshot script's
// steps; "box": the client area of the "/ih" box. Exit status 0 when every
// caption is found, 1 when one is not, 77 when the folder holds no
// Windows-1251 "MS Sans Serif" (the test is then skipped).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/Cp1251.h"

namespace {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// A binary PPM (P6, 8 bits a channel), as ImageMagick writes it.
std::optional<Image> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Image image;
    if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P6" || maxValue != 255) return {};
    in.get();
    std::vector<char> bytes(std::size_t(image.width) * std::size_t(image.height) * 3);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return {};
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        image.pixels.push_back({uint8_t(bytes[i]), uint8_t(bytes[i + 1]), uint8_t(bytes[i + 2])});
    return image;
}

// One size of the font: its face, found by character height.
class FontSize {
public:
    FontSize(FT_Face face, int cellHeight, int ascent) : face_(face), cell_(cellHeight), ascent_(ascent) {}

    // The ink of a text as the font draws it, one row per pixel row of the
    // cell, and the sum of its advance widths.
    std::vector<std::vector<bool>> Draw(std::string_view text, bool bold, int* advance) const {
        int width = 0;
        for (unsigned char byte : text) width += Advance(byte) + (bold ? 1 : 0);
        std::vector<std::vector<bool>> ink(std::size_t(cell_), std::vector<bool>(std::size_t(width) + 1, false));
        int pen = 0;
        for (unsigned char byte : text) {
            FT_Load_Glyph(face_, FT_Get_Char_Index(face_, byte), FT_LOAD_DEFAULT);
            const FT_Bitmap& bmp = face_->glyph->bitmap;
            const int top = ascent_ - face_->glyph->bitmap_top;
            for (unsigned y = 0; y < bmp.rows; ++y)
                for (unsigned x = 0; x < bmp.width; ++x) {
                    if (!(bmp.buffer[y * unsigned(bmp.pitch) + x / 8] & (0x80 >> (x % 8)))) continue;
                    const int col = pen + face_->glyph->bitmap_left + int(x), row = top + int(y);
                    if (row < 0 || row >= cell_ || col < 0) continue;
                    for (int b = 0; b <= (bold ? 1 : 0); ++b)
                        if (std::size_t(col + b) < ink[0].size()) ink[std::size_t(row)][std::size_t(col + b)] = true;
                }
            pen += Advance(byte) + (bold ? 1 : 0);
        }
        *advance = width;
        return ink;
    }

private:
    int Advance(unsigned char byte) const {
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, byte), FT_LOAD_DEFAULT);
        return int(face_->glyph->advance.x >> 6);
    }
    FT_Face face_;
    int cell_;
    int ascent_;
};

// The Windows-1251 "MS Sans Serif" faces drawn for 96 dots per inch in the
// folder, by character height.
std::map<int, FontSize> FindFont(FT_Library library, const std::string& folder) {
    std::map<int, FontSize> sizes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        for (FT_Long index = 0;; ++index) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, entry.path().c_str(), index, &face) != 0) break;
            FT_WinFNT_HeaderRec header{};
            const bool wanted = FT_Get_WinFNT_Header(face, &header) == 0 && header.charset == 204 &&
                                header.vertical_resolution == 96 && face->family_name &&
                                std::string(face->family_name) == "MS Sans Serif" && face->num_charmaps > 0;
            const int charHeight = header.pixel_height - header.internal_leading;
            const FT_Long faces = face->num_faces;
            if (wanted && !sizes.count(charHeight)) {
                FT_Select_Size(face, 0);
                FT_Set_Charmap(face, face->charmaps[0]);
                sizes.emplace(charHeight, FontSize(face, header.pixel_height, header.ascent));
            } else {
                FT_Done_Face(face);
            }
            if (index + 1 >= faces) break;
        }
    }
    return sizes;
}

struct Caption {
    std::string name;
    std::string_view text;  // Windows-1251
    int charHeight;         // 11: 8 points, 16: 12 points, at 96 dots per inch
    bool bold;
    Rgb ink;
    int left, top, right, bottom;  // where it must lie, in client pixels
    bool alone;                    // nothing else of its colour in that area
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};  // the disabled caption's text colour

// Finds the caption's ink exactly once inside its area; says what it found.
bool Check(const Image& image, const FontSize& font, const Caption& c) {
    int advance = 0;
    const auto ink = font.Draw(c.text, c.bold, &advance);
    // The ink's bounding box within the drawn text.
    int x0 = int(ink[0].size()), x1 = -1, y0 = int(ink.size()), y1 = -1, count = 0;
    for (int y = 0; y < int(ink.size()); ++y)
        for (int x = 0; x < int(ink[0].size()); ++x)
            if (ink[std::size_t(y)][std::size_t(x)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                ++count;
            }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const int left = std::max(0, c.left), top = std::max(0, c.top);
    const int right = std::min(image.width, c.right), bottom = std::min(image.height, c.bottom);
    const auto isInk = [&](int x, int y) { return image.At(x, y) == c.ink; };

    int found = 0, foundX = 0, foundY = 0;
    for (int oy = top; oy + h <= bottom; ++oy)
        for (int ox = left; ox + w <= right; ++ox) {
            bool same = true;
            for (int y = 0; y < h && same; ++y)
                for (int x = 0; x < w && same; ++x)
                    same = isInk(ox + x, oy + y) == ink[std::size_t(y0 + y)][std::size_t(x0 + x)];
            if (same) ++found, foundX = ox, foundY = oy;
        }
    // What the area holds in the caption's colour, for the report.
    int mx0 = right, mx1 = -1, inArea = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (isInk(x, y)) mx0 = std::min(mx0, x), mx1 = std::max(mx1, x), ++inArea;
    const std::string utf8 = platform::cp1251::ToUtf8(c.text);
    if (found != 1) {
        std::printf(
            "FAIL %s \"%s\": found %d times; the font's ink is %d px wide (advances %d), the area holds %d px "
            "of its colour over %d px\n",
            c.name.c_str(), utf8.c_str(), found, w, advance, inArea, mx1 >= mx0 ? mx1 - mx0 + 1 : 0);
        return false;
    }
    if (c.alone && inArea != count) {
        std::printf("FAIL %s \"%s\": %d more pixels of its colour beside it\n", c.name.c_str(), utf8.c_str(),
                    inArea - count);
        return false;
    }
    std::printf("ok   %s \"%s\" at %d,%d: ink %d x %d px as the font draws it (advances %d)\n", c.name.c_str(),
                utf8.c_str(), foundX, foundY, w, h, advance);
    return true;
}

// The main window's client area after the screenshot script: training
// chosen, "Крест" typed and learnt, recognition chosen (so "Запомнить" is
// disabled again) and the cross recognised. Areas are the controls' places
// in the window, inside their borders; the labels size themselves, so
// theirs reach to the next control.
std::vector<Caption> MainWindowCaptions() {
    using namespace std::string_literals;
    constexpr int kRadioGlyph = 12;
    return {
        {"TrainingRadio", "Обучение"_cp, 11, false, kBlack, 55 + kRadioGlyph, 155, 125, 175, true},
        {"RecognitionRadio", "Опознание с вероятностью"_cp, 11, false, kBlack, 195 + kRadioGlyph, 155, 355, 175, true},
        {"RememberButton", "Запомнить"_cp, 11, false, kGrey, 25 + 3, 180 + 3, 90 - 3, 200 - 3, true},
        {"LabelEdit", "Крест"_cp, 11, false, kBlack, 100 + 2, 180 + 2, 150 - 2, 200 - 2, true},
        {"ClearButton", "Очистить обучение"_cp, 11, false, kBlack, 230 + 3, 210 + 3, 340 - 3, 230 - 3, true},
        {"SaveButton", "Сохранить обучение"_cp, 11, false, kBlack, 230 + 3, 240 + 3, 340 - 3, 260 - 3, true},
        {"ThresholdCaption", "Уровень чёрно-белого"_cp, 11, false, kBlack, 30, 215, 230, 230, true},
        {"ResultLabel", "99проц.=Крест"_cp, 16, true, kBlack, 195, 175, 400, 205, true},
    };
}

// The "/ih" box: its three lines of text and its button, wherever the box
// lays them out.
std::vector<Caption> InfoBoxCaptions() {
    return {
        {"text line 1", "Vevidadido 1.0"_cp, 11, false, kBlack, 0, 0, 10000, 10000, false},
        {"text line 3", "Учится узнавать простые фигуры, показанные веб-камере."_cp, 11, false, kBlack, 0, 0, 10000,
         10000, false},
        {"text line 4", "Learns to recognise simple shapes held in front of a webcam."_cp, 11, false, kBlack, 0, 0,
         10000, 10000, false},
        {"OK button", "OK"_cp, 11, false, kBlack, 0, 0, 10000, 10000, false},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "main" && std::string(argv[1]) != "box")) {
        std::fprintf(stderr, "usage: caption_check main|box SCREENSHOT.ppm FONT_FOLDER\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 2;
    const auto font = FindFont(library, argv[3]);
    if (!font.count(11) || !font.count(16)) {
        std::printf("SKIP: no Windows-1251 \"MS Sans Serif\" at 8 and 12 points in %s (fonts-wine)\n", argv[3]);
        return 77;
    }
    const auto image = ReadPpm(argv[2]);
    if (!image) {
        std::fprintf(stderr, "cannot read %s as a binary PPM\n", argv[2]);
        return 2;
    }
    const auto captions = std::string(argv[1]) == "main" ? MainWindowCaptions() : InfoBoxCaptions();
    bool passed = true;
    for (const Caption& c : captions) passed = Check(*image, font.at(c.charHeight), c) && passed;
    return passed ? 0 : 1;
}
