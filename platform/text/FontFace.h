#pragma once
// A font file opened with FreeType at one size, with its metrics in pixels
// and its glyphs rendered on demand as 8-bit coverage masks. Glyphs are
// looked up by Windows-1251 byte, the only text encoding the program draws,
// and kept for the life of the face. Faces are shared: GetFontFace answers
// the same face for the same file, size and synthetic styles. An outline
// font is scaled to the height asked; a Windows bitmap font face is drawn
// at its one size, its pixels as they are.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontMatch.h"

namespace platform {

struct Glyph {
    int32_t left = 0;   // mask column 0 relative to the pen position
    int32_t top = 0;    // mask row 0, in rows above the baseline
    int32_t width = 0;  // mask size
    int32_t height = 0;
    int32_t advance = 0;            // pen movement in pixels
    std::vector<uint8_t> coverage;  // width × height, 0 = none, 255 = full
};

class FontFace {
public:
    // Opens the file; `height` as in a logical font (negative: character
    // height, positive: cell height, 0: a default), used by outline fonts.
    // Null when FreeType cannot open the file or it is a bitmap font of
    // another kind.
    static std::unique_ptr<FontFace> Open(const FontFile& file, int32_t height);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int32_t Ascent() const { return ascent_; }    // pixels above the baseline
    int32_t Descent() const { return descent_; }  // pixels below it
    int32_t Height() const { return ascent_ + descent_; }
    int32_t EmPixels() const { return em_; }
    int32_t InternalLeading() const { return Height() - em_; }
    int32_t AverageCharWidth() const { return averageWidth_; }
    int32_t MaxCharWidth() const { return maxWidth_; }
    // First row and thickness of the underline and strike-out bars, in
    // rows below (positive) or above (negative) the baseline.
    int32_t UnderlineRow() const { return underlineRow_; }
    int32_t StrikeOutRow() const { return strikeRow_; }
    int32_t LineThickness() const { return lineThickness_; }
    // True for a Windows bitmap font face, false for an outline font.
    bool IsBitmap() const;
    const std::string& Path() const;

    // The glyph of a Windows-1251 byte, rendered on first use.
    const Glyph& GlyphOf(unsigned char byte);
    // True when the font has a real glyph for the byte's character (not
    // the missing-glyph box).
    bool HasGlyph(unsigned char byte) const;

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    void ReadMetrics();
    void ReadBitmapMetrics();
    unsigned long CharCode(unsigned char byte) const;
    Glyph Render(unsigned char byte) const;
    Glyph RenderBitmap(unsigned char byte) const;

    std::unique_ptr<Impl> impl_;
    int32_t em_ = 0;
    // Text up to this many pixels per em is drawn without smoothing.
    static constexpr int32_t kCrispLimit = 13;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    int32_t averageWidth_ = 0;
    int32_t maxWidth_ = 0;
    int32_t underlineRow_ = 1;
    int32_t strikeRow_ = 0;
    int32_t lineThickness_ = 1;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// Bold from a bitmap glyph, as the classic window system made it: the
// glyph drawn again one pixel to the right, one pixel wider, its advance
// one pixel more.
Glyph OverstrikeBold(const Glyph& glyph);
// Italic from a bitmap glyph: each row shifted right by its height above the
// baseline over five, the glyph as much wider; the advance stays.
Glyph SlantBitmap(const Glyph& glyph);

// The shared face for a file at a logical height; null when it cannot be
// opened.
std::shared_ptr<FontFace> GetFontFace(const FontFile& file, int32_t height);

}  // namespace platform
