#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/os/Cp1251.h"
#include "platform/text/FreeType.h"

namespace platform {

namespace {

constexpr int32_t kDefaultEm = 12;
// Slant of synthetic italics: about 12 degrees, as a 16.16 shear factor.
constexpr FT_Fixed kItalicShear = 0x3700;
// The same slant for bitmap glyphs: one pixel to the right for every this
// many rows above the baseline.
constexpr int32_t kItalicRowsPerPixel = 5;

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

// The glyph slot's bitmap as a coverage mask; one-bit bitmaps become 0 or
// 255.
Glyph CopySlot(FT_GlyphSlot slot) {
    Glyph glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int32_t(bmp.width);
    glyph.height = int32_t(bmp.rows);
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

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    FontFile file;
    // A Windows bitmap font face: its header, and glyphs looked up by the
    // Windows-1251 byte itself.
    std::optional<FT_WinFNT_HeaderRec> bitmapHeader;
    ~Impl() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FontFile& file, int32_t height) {
    if (FreeTypeLibrary() == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    if (FT_New_Face(FreeTypeLibrary(), file.path.c_str(), file.index, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    if (FT_WinFNT_HeaderRec header{}; FT_Get_WinFNT_Header(impl->face, &header) == 0) {
        // One size per face: the file's own, whatever the height asked (the
        // size was chosen with the face). Its only character map is by byte.
        if (impl->face->num_fixed_sizes < 1 || impl->face->num_charmaps < 1 || FT_Select_Size(impl->face, 0) != 0 ||
            FT_Set_Charmap(impl->face, impl->face->charmaps[0]) != 0)
            return nullptr;
        impl->bitmapHeader = header;
        std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
        face->ReadBitmapMetrics();
        return face;
    }
    if (!FT_IS_SCALABLE(impl->face)) return nullptr;
    const int32_t em = EmFor(impl->face, height);
    if (FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(em)) != 0) return nullptr;
    std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
    face->em_ = em;
    face->ReadMetrics();
    return face;
}

bool FontFace::IsBitmap() const { return impl_->bitmapHeader.has_value(); }

const std::string& FontFace::Path() const { return impl_->file.path; }

void FontFace::ReadBitmapMetrics() {
    const FT_WinFNT_HeaderRec& header = *impl_->bitmapHeader;
    ascent_ = header.ascent;
    descent_ = header.pixel_height - header.ascent;
    em_ = header.pixel_height - header.internal_leading;
    averageWidth_ = header.avg_width;
    maxWidth_ = header.max_width + (impl_->file.synthesizeBold ? 1 : 0);
    // The header keeps no bar positions: the underline on the row below
    // the baseline, the strike-out a third of the way up the character.
    lineThickness_ = 1;
    underlineRow_ = 1;
    strikeRow_ = -std::max(1, ascent_ / 3);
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

unsigned long FontFace::CharCode(unsigned char byte) const {
    return impl_->bitmapHeader ? byte : static_cast<unsigned long>(cp1251::ToUnicode(byte));
}

bool FontFace::HasGlyph(unsigned char byte) const { return FT_Get_Char_Index(impl_->face, CharCode(byte)) != 0; }

const Glyph& FontFace::GlyphOf(unsigned char byte) {
    auto& slot = glyphs_[byte];
    if (!slot) slot = std::make_unique<Glyph>(Render(byte));
    return *slot;
}

Glyph FontFace::Render(unsigned char byte) const {
    if (impl_->bitmapHeader) return RenderBitmap(byte);
    Glyph glyph;
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, CharCode(byte));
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
    glyph = CopySlot(slot);
    glyph.advance = Round26_6(slot->advance.x + extra);
    return glyph;
}

// A bitmap glyph as the font draws it; bold and italic are made from the
// regular glyph the way the classic window system made them from a bitmap
// font.
Glyph FontFace::RenderBitmap(unsigned char byte) const {
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, CharCode(byte));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return Glyph{};
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP) return Glyph{};
    Glyph glyph = CopySlot(face->glyph);
    glyph.advance = Round26_6(face->glyph->advance.x);
    if (impl_->file.synthesizeItalic) glyph = SlantBitmap(glyph);
    if (impl_->file.synthesizeBold) glyph = OverstrikeBold(glyph);
    return glyph;
}

Glyph OverstrikeBold(const Glyph& glyph) {
    Glyph bold = glyph;
    bold.width = glyph.width + 1;
    bold.advance = glyph.advance + 1;
    bold.coverage.assign(std::size_t(bold.width) * std::size_t(bold.height), 0);
    for (int32_t y = 0; y < glyph.height; ++y)
        for (int32_t x = 0; x < glyph.width; ++x) {
            const uint8_t a = glyph.coverage[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)];
            uint8_t* out = bold.coverage.data() + std::size_t(y) * std::size_t(bold.width) + std::size_t(x);
            out[0] = std::max(out[0], a);
            out[1] = std::max(out[1], a);
        }
    return bold;
}

Glyph SlantBitmap(const Glyph& glyph) {
    // Each row moves right by its height above the baseline over
    // kItalicRowsPerPixel; rows below the baseline stay.
    const auto shift = [&](int32_t y) { return std::max(0, glyph.top - 1 - y) / kItalicRowsPerPixel; };
    const int32_t extra = glyph.height > 0 ? shift(0) : 0;
    Glyph slanted = glyph;
    slanted.width = glyph.width + extra;
    slanted.coverage.assign(std::size_t(slanted.width) * std::size_t(slanted.height), 0);
    for (int32_t y = 0; y < glyph.height; ++y)
        std::copy_n(glyph.coverage.begin() + std::ptrdiff_t(y) * glyph.width, glyph.width,
                    slanted.coverage.begin() + std::ptrdiff_t(y) * slanted.width + shift(y));
    return slanted;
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
