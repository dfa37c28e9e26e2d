/*
 * Measures and draws runs of one-byte characters. The drawing calls end in ExtTextOutA, which sums
 * the advances, turns the reference point into a baseline start in device coordinates, then paints
 * background, glyphs and line decorations in that order. The extent functions use the same sum, so
 * text drawn without `dx` takes up the width that was measured. Alignment, colours and pen
 * position are kept in the DC between calls. Drawing and measuring return false for a null DC or a
 * font that yields no face.
 */
#include "platform/text/TextOut.h"

#include <cstring>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/FontFace.h"

namespace platform {

namespace {

// Coverage blend of one channel: `a` of 255 gives the text colour.
uint32_t Mix(uint32_t bg, uint32_t fg, uint32_t a) { return (bg * (255 - a) + fg * a + 127) / 255; }

// Each channel is mixed apart, and the added 127 rounds to the nearest step: background 0, text
// 255 and coverage 128 give (255 * 128 + 127) / 255 = 128.
uint32_t Blend(uint32_t bg, uint32_t fg, uint32_t a) {
    if (a == 255) return fg;
    return Mix((bg >> 16) & 0xFF, (fg >> 16) & 0xFF, a) << 16 | Mix((bg >> 8) & 0xFF, (fg >> 8) & 0xFF, a) << 8 |
           Mix(bg & 0xFF, fg & 0xFF, a);
}

// Paints one glyph with its pen position at device (penX, baseline).
void PaintGlyph(HDC dc, const Glyph& g, int32_t penX, int32_t baseline, uint32_t color) {
    // `top` counts rows upwards from the baseline: with the baseline at 20 and `top` 9 the glyph
    // starts on row 11.
    const RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
    // Cutting the box to the clip here keeps both the mask index and the picture row in range, so
    // the loops need no checks of their own.
    const RECT area = Intersect(box, dc->DeviceClip());
    if (IsRectEmpty(area)) return;
    Bitmap& target = *dc->DrawTarget();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // The mask holds `width` bytes a row with no padding; rows clipped off at the top are
        // skipped by starting at y - box.top.
        const uint8_t* mask = g.coverage.data() + std::size_t(y - box.top) * std::size_t(g.width);
        uint32_t* row = target.Row(y);
        for (int32_t x = area.left; x < area.right; ++x) {
            const uint8_t a = mask[x - box.left];
            if (a != 0) row[x] = Blend(row[x], color, a);
        }
    }
}

// `dx`, when given, must hold at least text.size() entries. The cast to unsigned char keeps bytes
// from 0x80 up, the Cyrillic ones, from turning negative.
int32_t Advance(FontFace& face, std::string_view text, const int32_t* dx) {
    int32_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += dx ? dx[i] : face.GlyphOf(static_cast<unsigned char>(text[i])).advance;
    return width;
}

// The device position of the left end of the baseline for the DC's
// alignment, given the logical reference point and the run's width.
POINT Anchor(HDC dc, const FontFace& face, POINT ref, int32_t width) {
    const unsigned align = dc->textAlign;
    int32_t x = ref.x, y = ref.y;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it must be tested first and as a whole, or
    // centred text would be taken as right-aligned.
    if ((align & TA_CENTER) == TA_CENTER) x -= width / 2;
    else if (align & TA_RIGHT) x -= width;
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8). With y 100, ascent 12 and descent 3, the
    // baseline lands on 112 for top, 97 for bottom and 100 for baseline alignment.
    if ((align & TA_BASELINE) != TA_BASELINE) y += (align & TA_BOTTOM) ? -face.Descent() : face.Ascent();
    return dc->ToDevice(POINT{x, y});
}

// `base` is already a device position, so the DC's origin is taken off the rectangles given to
// FillPixels, while PaintGlyph uses the position as it is. The background must come first because
// glyph edges blend with the pixels they find.
void DrawRun(HDC dc, FontFace& face, const Font& font, POINT base, int32_t width, std::string_view text,
             const int32_t* dx) {
    const uint32_t color = ColorToPixel(dc->textColor);
    const POINT origin = dc->Origin();
    if (dc->bkMode == OPAQUE)
        FillPixels(
            dc,
            Offset(RECT{base.x, base.y - face.Ascent(), base.x + width, base.y + face.Descent()}, -origin.x, -origin.y),
            ColorToPixel(dc->bkColor));
    int32_t pen = base.x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = face.GlyphOf(static_cast<unsigned char>(text[i]));
        PaintGlyph(dc, g, pen, base.y, color);
        pen += dx ? dx[i] : g.advance;
    }
    const auto bar = [&](int32_t row) {
        FillPixels(dc,
                   Offset(RECT{base.x, base.y + row, base.x + width, base.y + row + face.LineThickness()}, -origin.x,
                          -origin.y),
                   color);
    };
    if (font.Underline()) bar(face.UnderlineRow());
    if (font.StrikeOut()) bar(face.StrikeOutRow());
}

}  // namespace

HFONT CurrentFont(HDC dc) { return dc && dc->font ? dc->font : GetDefaultGuiFont(); }

unsigned SetTextAlign(HDC dc, unsigned align) {
    if (dc == nullptr) return 0xFFFFFFFF;
    const unsigned previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

unsigned GetTextAlign(HDC dc) { return dc ? dc->textAlign : 0; }

// An ETO_OPAQUE fill happens whatever the background mode is, and before ETO_CLIPPED narrows the
// clip. An empty text still gets its rectangle filled.
bool ExtTextOutA(HDC dc, int32_t x, int32_t y, unsigned options, const RECT* rect, std::string_view text,
                 const int32_t* dx) {
    if (dc == nullptr) return false;
    const HFONT font = CurrentFont(dc);
    FontFace* face = font->Face();
    if (face == nullptr) return false;
    // Saved so that narrowing by ETO_CLIPPED lasts for this call only; a return added below must
    // put it back too.
    const std::optional<RECT> clip = dc->UserClip();
    if (rect != nullptr && (options & ETO_OPAQUE)) FillSolidRect(dc, *rect, dc->bkColor);
    if (rect != nullptr && (options & ETO_CLIPPED)) dc->IntersectClip(*rect);
    const POINT ref = (dc->textAlign & TA_UPDATECP) ? dc->penPos : POINT{x, y};
    const int32_t width = Advance(*face, text, dx);
    // A DC without a target draws nothing, yet the pen position still moves and the call succeeds.
    if (dc->Target() != nullptr) DrawRun(dc, *face, *font, Anchor(dc, *face, ref, width), width, text, dx);
    // With left alignment the next TA_UPDATECP call continues where this text ended.
    if (dc->textAlign & TA_UPDATECP) dc->penPos.x += width;
    dc->SetUserClip(clip);
    return true;
}

bool TextOutA(HDC dc, int32_t x, int32_t y, std::string_view text) { return ExtTextOutA(dc, x, y, 0, nullptr, text); }

bool TextOutA(HDC dc, int32_t x, int32_t y, const char* text, int length) {
    if (text == nullptr || length < 0) return false;
    return TextOutA(dc, x, y, std::string_view(text, std::size_t(length)));
}

bool GetTextExtentPoint32A(HDC dc, std::string_view text, SIZE* size) {
    if (dc == nullptr || size == nullptr) return false;
    FontFace* face = CurrentFont(dc)->Face();
    if (face == nullptr) return false;
    *size = SIZE{Advance(*face, text, nullptr), face->Height()};
    return true;
}

bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
    if (text == nullptr || length < 0) return false;
    return GetTextExtentPoint32A(dc, std::string_view(text, std::size_t(length)), size);
}

bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    if (dc == nullptr || metrics == nullptr) return false;
    const HFONT font = CurrentFont(dc);
    FontFace* face = font->Face();
    if (face == nullptr) return false;
    // Filled in a local first, so the fields not set here get their defaults instead of whatever
    // the caller's structure held.
    TEXTMETRICA m;
    m.tmHeight = face->Height();
    m.tmAscent = face->Ascent();
    m.tmDescent = face->Descent();
    m.tmInternalLeading = face->InternalLeading();
    m.tmAveCharWidth = face->AverageCharWidth();
    m.tmMaxCharWidth = face->MaxCharWidth();
    m.tmWeight = font->Bold() ? FW_BOLD : FW_NORMAL;
    m.tmItalic = font->Italic();
    m.tmUnderlined = font->Underline();
    m.tmStruckOut = font->StrikeOut();
    m.tmCharSet = font->Log().lfCharSet;
    *metrics = m;
    return true;
}

}  // namespace platform
