#pragma once
// platform/text — fonts matched to installed files and drawn with FreeType;
// text drawing and measuring.
//
// Font objects: a logical font (face name, height, weight, italic,
// underline, strike-out, character set) as a DC selects it. The face name
// is matched to an installed font file when the font first draws or
// measures (FontMatch), and the rendered face is shared through a cache
// (FontCache), so creating many equal fonts costs little.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

namespace platform {

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    int32_t lfHeight = 0;  // < 0: character height in pixels; > 0: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;  // 0 or 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};  // Windows-1251, NUL-terminated
};

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t RUSSIAN_CHARSET = 204;

class FontFace;

class Font : public GdiObject {
public:
    explicit Font(const LOGFONTA& log);
    ~Font() override;
    GdiObject* SelectInto(Dc* dc) override;

    const LOGFONTA& Log() const { return log_; }
    std::string FaceName() const { return log_.lfFaceName; }
    bool Bold() const { return log_.lfWeight >= 600; }
    bool Italic() const { return log_.lfItalic != 0; }
    bool Underline() const { return log_.lfUnderline != 0; }
    bool StrikeOut() const { return log_.lfStrikeOut != 0; }

    // The rendered face, matched and loaded on first use; null when no font
    // at all could be loaded.
    FontFace* Face() const;

private:
    LOGFONTA log_;
    mutable std::shared_ptr<FontFace> face_;
};

using HFONT = Font*;

HFONT CreateFontIndirectA(const LOGFONTA* log);
// The usual thirteen numbers and a face name; the three precision and
// quality arguments are kept but change nothing.
HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
                  uint32_t italic, uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
                  uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const char* faceName);
// Style bits of the window elements' font records.
inline constexpr uint8_t kFontStyleBold = 0x01;
inline constexpr uint8_t kFontStyleItalic = 0x02;
inline constexpr uint8_t kFontStyleUnderline = 0x04;
inline constexpr uint8_t kFontStyleStrikeOut = 0x08;
// A font from a face name (Windows-1251), a logical height, those style
// bits and a character set.
HFONT CreateFontFromStyle(std::string_view faceName, int32_t height, uint8_t style, uint8_t charSet);

// The font a DC uses when none is selected: "MS Sans Serif", 11 pixels
// (8 points at 96 dots per inch). A stock object.
HFONT GetDefaultGuiFont();

// Selects a font into a DC; returns the font used before (the default font
// when none was selected), or null for a null DC.
HFONT SelectObject(HDC dc, HFONT font);

}  // namespace platform
