#include "platform/controls/ButtonPaint.h"

#include <array>

#include "platform/controls/ControlText.h"
#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/Pixels.h"
#include "platform/text/DrawText.h"

namespace platform {

namespace {

COLORREF Sys(int index) { return GetSysColor(index); }

void Frame(HDC dc, const RECT& r, COLORREF color) {
    FillSolidRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    FillSolidRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillSolidRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    FillSolidRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

unsigned CaptionFormat(const ButtonLook& look, unsigned align) {
    unsigned format = align;
    if (look.multiline) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

// A push button from the outside in: the black outline of the default (or
// focused) button, the raised edge or, pressed, a one-pixel shadow, the
// face, the caption (one pixel down and right while pressed) and the dotted
// focus rectangle.
void PaintPush(HDC dc, const ButtonLook& look) {
    RECT r = look.rect;
    const bool outlined = look.flat || look.isDefault || look.focused;
    if (outlined) {
        Frame(dc, r, Sys(COLOR_WINDOWFRAME));
        r = Inflate(r, -1, -1);
    }
    if (look.pushed) {
        Frame(dc, r, Sys(COLOR_BTNSHADOW));
        r = Inflate(r, -1, -1);
    } else if (!look.flat) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    FillSolidRect(dc, r, look.background);
    RECT text = Inflate(look.rect, -3, -3);
    if (look.pushed) text = Offset(text, 1, 1);
    DrawControlText(dc, look.text, text, CaptionFormat(look, look.textAlign), look.font, look.textColor, look.enabled);
    if (look.focused) {
        const RECT focus = Inflate(look.rect, outlined ? -4 : -3, outlined ? -4 : -3);
        DrawFocusRect(dc, &focus);
    }
}

// The radio circle, 12 × 12: 'o' the outer ring, 'i' the inner ring, 'w'
// the inside and 'd' the dot of a checked button. Ring pixels above the
// diagonal from bottom-left to top-right take the shadow colours, those
// below it the light ones, as a sunken edge does.
constexpr std::array<const char*, kRadioGlyphSize> kRadioMask = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwddwwwio", "oiwwddddwwio",
    "oiwwddddwwio", "oiwwwddwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};

COLORREF RadioPixel(char kind, int x, int y, const ButtonLook& look) {
    const bool upper = x + y < kRadioGlyphSize - 1;
    const COLORREF inside = (look.pushed || !look.enabled) ? Sys(COLOR_BTNFACE) : Sys(COLOR_WINDOW);
    switch (kind) {
    case 'o':
        if (look.flat) return Sys(COLOR_BTNSHADOW);
        return upper ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNHIGHLIGHT);
    case 'i':
        if (look.flat) return inside;
        return upper ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DLIGHT);
    case 'd':
        if (look.checked) return look.enabled ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT);
        return inside;
    default: return inside;
    }
}

void PaintRadioGlyph(HDC dc, const ButtonLook& look, POINT at) {
    for (int y = 0; y < kRadioGlyphSize; ++y)
        for (int x = 0; x < kRadioGlyphSize; ++x) {
            const char kind = kRadioMask[y][x];
            if (kind != '.') SetPixelV(dc, at.x + x, at.y + y, RadioPixel(kind, x, y, look));
        }
}

void PaintRadio(HDC dc, const ButtonLook& look) {
    const RECT& r = look.rect;
    if (!look.transparent) FillSolidRect(dc, r, look.background);
    const int32_t glyphX = look.glyphRight ? r.right - kRadioGlyphSize : r.left;
    PaintRadioGlyph(dc, look, POINT{glyphX, r.top + (Height(r) - kRadioGlyphSize) / 2});
    const RECT text = RadioTextRect(look);
    const unsigned format = CaptionFormat(look, look.textAlign);
    DrawControlText(dc, look.text, text, format, look.font, look.textColor, look.enabled);
    if (look.focused && !look.text.empty()) {
        RECT focus = Inflate(MeasureControlText(dc, look.text, text, format, look.font), 1, 1);
        focus = Intersect(focus, r);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace

RECT RadioTextRect(const ButtonLook& look) {
    RECT text = look.rect;
    const int32_t indent = kRadioGlyphSize + kRadioTextGap;
    if (look.glyphRight) text.right -= indent;
    else text.left += indent;
    return text;
}

void PaintButton(HDC dc, const ButtonLook& look) {
    if (dc == nullptr || IsRectEmpty(look.rect)) return;
    if (look.kind == ButtonKind::Radio) PaintRadio(dc, look);
    else PaintPush(dc, look);
}

}  // namespace platform
