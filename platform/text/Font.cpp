/*
 * Builds logical fonts from the various creation calls and selects them into DCs. Creation only
 * records the request; the first call to Face matches it to a file and obtains the shared rendered
 * face, which the font then holds.
 */
#include "platform/text/Font.h"

#include <cstring>

#include "platform/text/FontFace.h"
#include "platform/text/FontMatch.h"

namespace platform {

// A caller's name may fill all 32 bytes, and FaceName reads up to a NUL, so the last byte is
// forced to one.
Font::Font(const LOGFONTA& log) : log_(log) { log_.lfFaceName[LF_FACESIZE - 1] = '\0'; }

Font::~Font() = default;

FontFace* Font::Face() const {
    if (!face_) {
        // The height is used twice: to pick among bitmap sizes and then to scale an outline font.
        // After a failure face_ stays null, so the next call tries again.
        if (const auto file = MatchFont(FaceName(), Bold(), Italic(), log_.lfHeight))
            face_ = GetFontFace(*file, log_.lfHeight);
    }
    return face_.get();
}

HFONT CreateFontIndirectA(const LOGFONTA* log) { return log ? new Font(*log) : nullptr; }

HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
                  uint32_t italic, uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
                  uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const char* faceName) {
    LOGFONTA log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = uint8_t(italic);
    log.lfUnderline = uint8_t(underline);
    log.lfStrikeOut = uint8_t(strikeOut);
    log.lfCharSet = uint8_t(charSet);
    log.lfOutPrecision = uint8_t(outPrecision);
    log.lfClipPrecision = uint8_t(clipPrecision);
    log.lfQuality = uint8_t(quality);
    log.lfPitchAndFamily = uint8_t(pitchAndFamily);
    // The struct starts zeroed and at most 31 bytes are copied, so the name stays terminated.
    if (faceName != nullptr) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
    return new Font(log);
}

HFONT CreateFontFromStyle(std::string_view faceName, int32_t height, uint8_t style, uint8_t charSet) {
    LOGFONTA log;
    log.lfHeight = height;
    log.lfWeight = (style & kFontStyleBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = (style & kFontStyleItalic) ? 1 : 0;
    log.lfUnderline = (style & kFontStyleUnderline) ? 1 : 0;
    log.lfStrikeOut = (style & kFontStyleStrikeOut) ? 1 : 0;
    log.lfCharSet = charSet;
    // copy() adds no NUL; the zeroed array supplies it, and longer names are cut at 31 bytes.
    faceName.copy(log.lfFaceName, LF_FACESIZE - 1);
    return new Font(log);
}

HFONT GetDefaultGuiFont() {
    // The static initialiser runs once, so every caller shares one font, already marked as stock.
    static Font* font = [] {
        HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        f->MarkStock();
        return f;
    }();
    return font;
}

HFONT SelectObject(HDC dc, HFONT font) {
    if (dc == nullptr) return nullptr;
    // For a valid DC the result is never null, so callers can select it back afterwards.
    HFONT previous = dc->font ? dc->font : GetDefaultGuiFont();
    dc->font = font;
    return previous;
}

GdiObject* Font::SelectInto(Dc* dc) { return SelectObject(dc, this); }

}  // namespace platform
