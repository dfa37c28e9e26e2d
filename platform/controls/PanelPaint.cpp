/*
 * Paints a panel from the outside in by handing one rectangle through each step by reference, so
 * whatever is left after the bevels and the border is filled and gets the caption. The inset for
 * child windows is computed from the same look, and both computations must agree or children would
 * cover the edges.
 */
#include "platform/controls/PanelPaint.h"

#include "platform/controls/ControlText.h"
#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/text/DrawText.h"

namespace platform {

namespace {

// Reads the low 16 bits as unsigned: 0x10002 gives 2 and -1 gives 65535, so a width is never
// negative.
int32_t Low16(int32_t v) { return int32_t(uint16_t(uint32_t(v))); }

void Bevel(HDC dc, RECT& r, uint8_t kind, int32_t width, COLORREF color) {
    if (kind == kBevelNone || width <= 0) return;
    const COLORREF dark = AverageColor(color, RGB(0, 0, 0));
    const COLORREF light = AverageColor(color, RGB(255, 255, 255));
    if (kind == kBevelLowered) Frame3D(dc, r, dark, light, width);
    else Frame3D(dc, r, light, dark, width);
}

unsigned CaptionFormat(uint8_t align) {
    const unsigned h = align == kPanelAlignRight ? DT_RIGHT : align == kPanelAlignCenter ? DT_CENTER : DT_LEFT;
    return h | DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
}

}  // namespace

COLORREF AverageColor(COLORREF a, COLORREF b) {
    // Halving before adding keeps each sum within a byte, at the cost of both remainders: 255 with
    // 255 gives 127 + 127 = 254.
    return RGB(BYTE(GetRValue(a) / 2 + GetRValue(b) / 2), BYTE(GetGValue(a) / 2 + GetGValue(b) / 2),
               BYTE(GetBValue(a) / 2 + GetBValue(b) / 2));
}

int32_t PanelInset(const PANELLOOK& look) {
    // With both bevels, bevelWidth 2 and borderWidth 3, the inset is 2 + 3 + 2 = 7.
    const int32_t bevel = Low16(look.bevelWidth);
    return (look.outerBevel != kBevelNone ? bevel : 0) + Low16(look.borderWidth) +
           (look.innerBevel != kBevelNone ? bevel : 0);
}

void PaintPanel(HDC dc, const PanelPicture& p) {
    if (dc == nullptr) return;
    RECT r = p.client;
    const int32_t bevel = Low16(p.look.bevelWidth);
    Bevel(dc, r, p.look.outerBevel, bevel, p.color);
    const int32_t border = Low16(p.look.borderWidth);
    // Drawn for a transparent panel too; transparency only skips the fill below.
    if (border > 0) {
        Frame3D(dc, r, p.color, p.color, border);
    }
    Bevel(dc, r, p.look.innerBevel, bevel, p.color);
    if (!p.transparent) FillSolidRect(dc, r, p.color);
    DrawControlText(dc, p.caption, r, CaptionFormat(p.look.captionAlign), p.font, p.textColor, p.enabled);
}

}  // namespace platform
