#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/text/Cp1251.h"

namespace platform {

namespace {

// One FreeType library for the process. It is never closed: faces cached
// in static storage are closed at exit and need it until then.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

constexpr int32_t kDefaultEm = 12;
// Slant of synthetic italics: about 12 degrees, as a 16.16 shear factor.
constexpr FT_Fixed kItalicShear = 0x3700;

int32_t Round26_6(FT_Pos v) { return int32_t(std::lround(double(v) / 64.0)); }

// The character height for a logical height: negative gives it directly, a
// positive cell height is scaled by the font's ascent plus descent.
int32_t EmFor(FT_Face face, int32_t height) {
    if (height < 0) return -height;
    if (height == 0) return kDefaultEm;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double cell = os2 && os2->usWinAscent + os2->usWinDescent > 0 ? double(os2->usWinAscent + os2->usWinDescent)
                                                                        : double(face->ascender - face->descender);
    if (cell <= 0) return height;
    return std::max(1, int32_t(std::lround(height * double(face->units_per_EM) / cell)));
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    FontFile file;
    ~Impl() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FontFile& file, int32_t height) {
    if (Library() == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    if (FT_New_Face(Library(), file.path.c_str(), file.index, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    const int32_t em = EmFor(impl->face, height);
    if (FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(em)) != 0) return nullptr;
    std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
    face->em_ = em;
    face->ReadMetrics();
    return face;
}

void FontFace::ReadMetrics() {
    FT_Face face = impl_->face;
    const FT_Fixed yScale = face->size->metrics.y_scale;
    const FT_Fixed xScale = face->size->metrics.x_scale;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent_ = Round26_6(FT_MulFix(os2->usWinAscent, yScale));
        descent_ = Round26_6(FT_MulFix(os2->usWinDescent, yScale));
        averageWidth_ = Round26_6(FT_MulFix(os2->xAvgCharWidth, xScale));
        strikeRow_ = -Round26_6(FT_MulFix(os2->yStrikeoutPosition, yScale));
    } else {
        ascent_ = Round26_6(face->size->metrics.ascender);
        descent_ = -Round26_6(face->size->metrics.descender);
        strikeRow_ = -ascent_ / 3;
    }
    maxWidth_ = Round26_6(face->size->metrics.max_advance);
    lineThickness_ = std::max(1, Round26_6(FT_MulFix(face->underline_thickness, yScale)));
    underlineRow_ = std::max(1, Round26_6(FT_MulFix(-face->underline_position, yScale)));
    underlineRow_ = std::min(underlineRow_, std::max(1, descent_ - lineThickness_));
    if (averageWidth_ <= 0) averageWidth_ = std::max(1, GlyphOf('x').advance);
    if (impl_->file.synthesizeBold) ++maxWidth_;
}

bool FontFace::HasGlyph(unsigned char byte) const {
    return FT_Get_Char_Index(impl_->face, FT_ULong(cp1251::ToUnicode(byte))) != 0;
}

const Glyph& FontFace::GlyphOf(unsigned char byte) {
    auto& slot = glyphs_[byte];
    if (!slot) slot = std::make_unique<Glyph>(Render(byte));
    return *slot;
}

Glyph FontFace::Render(unsigned char byte) const {
    Glyph glyph;
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp1251::ToUnicode(byte)));
    // Small text is drawn hinted and without smoothing, crisp as the classic
    // dialog fonts; larger text is anti-aliased.
    const bool crisp = em_ <= kCrispLimit;
    const FT_Int32 load = FT_LOAD_NO_BITMAP | (crisp ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, load) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos extra = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (impl_->file.synthesizeItalic) {
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (impl_->file.synthesizeBold) {
            extra = std::max<FT_Pos>(64, FT_Pos(em_) * 64 / 20);
            FT_Outline_EmboldenXY(&slot->outline, extra, 0);
        }
    }
    if (FT_Render_Glyph(slot, crisp ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int32_t(bmp.width);
    glyph.height = int32_t(bmp.rows);
    glyph.advance = Round26_6(slot->advance.x + extra);
    glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
    for (int32_t y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bmp.buffer + std::ptrdiff_t(y) * bmp.pitch;
        auto out = glyph.coverage.begin() + std::ptrdiff_t(y) * glyph.width;
        if (bmp.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int32_t x = 0; x < glyph.width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            std::copy(row, row + glyph.width, out);
        }
    }
    return glyph;
}

std::shared_ptr<FontFace> GetFontFace(const FontFile& file, int32_t height) {
    using Key = std::tuple<std::string, int, int32_t, bool, bool>;
    static std::map<Key, std::shared_ptr<FontFace>> faces;
    Key key{file.path, file.index, height, file.synthesizeBold, file.synthesizeItalic};
    const auto known = faces.find(key);
    if (known != faces.end()) return known->second;
    std::shared_ptr<FontFace> face = FontFace::Open(file, height);
    faces.emplace(std::move(key), face);
    return face;
}

}  // namespace platform
