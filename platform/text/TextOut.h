#pragma once
// Drawing and measuring a line of text in the DC's font. Texts are
// Windows-1251 bytes; each byte is one glyph, looked up by its Unicode
// character. Glyphs are anti-aliased and blended onto the picture in the
// text colour; in OPAQUE background mode the text's cells are first filled
// with the background colour. Positions follow the DC's text alignment
// (TA_LEFT/TA_CENTER/TA_RIGHT with TA_TOP/TA_BASELINE/TA_BOTTOM).

#include <cstdint>
#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

inline constexpr unsigned ETO_OPAQUE = 0x0002;
inline constexpr unsigned ETO_CLIPPED = 0x0004;

struct TEXTMETRICA {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    int32_t tmOverhang = 0;
    int32_t tmDigitizedAspectX = 96;
    int32_t tmDigitizedAspectY = 96;
    uint8_t tmFirstChar = 0x20;
    uint8_t tmLastChar = 0xFF;
    uint8_t tmDefaultChar = '?';
    uint8_t tmBreakChar = ' ';
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = 0;
};

// The font a DC draws with: the selected one, else the default GUI font.
HFONT CurrentFont(HDC dc);

unsigned SetTextAlign(HDC dc, unsigned align);
unsigned GetTextAlign(HDC dc);

bool TextOutA(HDC dc, int32_t x, int32_t y, std::string_view text);
bool TextOutA(HDC dc, int32_t x, int32_t y, const char* text, int length);
// TextOut with an optional rectangle: ETO_OPAQUE fills it with the
// background colour first, ETO_CLIPPED keeps the text inside it. `dx`, when
// given, holds the advance of every byte.
bool ExtTextOutA(HDC dc, int32_t x, int32_t y, unsigned options, const RECT* rect, std::string_view text,
                 const int32_t* dx = nullptr);

// Width of the text and height of the font's cell.
bool GetTextExtentPoint32A(HDC dc, std::string_view text, SIZE* size);
bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

}  // namespace platform
