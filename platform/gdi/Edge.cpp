/*
 * Draws bevelled borders as nested one-pixel outlines. DrawEdge turns its flags into a colour pair
 * for the outer and the inner border, while Frame3D takes one pair from its caller; both leave the
 * painting to Outline. Outline also shrinks the rectangle it is given, which is how one ring tells
 * the next where to start, so the outer border has to come before the inner one and the fill last.
 */
#include "platform/gdi/Edge.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

struct BorderColors {
    COLORREF topLeft;
    COLORREF bottomRight;
};

// One outline on the chosen sides, then the rectangle shrinks by one pixel
// on those sides.
void Outline(HDC dc, RECT& r, BorderColors c, unsigned sides) {
    const uint32_t tl = ColorToPixel(c.topLeft), br = ColorToPixel(c.bottomRight);
    // An empty rectangle paints nothing, yet its sides still move below, so the shrink depends on
    // the flags alone.
    if (!IsRectEmpty(r)) {
        // For a rectangle 0,0,10,10 this strip covers rows 0 to 8; row 9 belongs to the bottom
        // strip.
        if (sides & BF_LEFT) FillPixels(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        if (sides & BF_TOP) FillPixels(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
        if (sides & BF_RIGHT) FillPixels(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
        if (sides & BF_BOTTOM) FillPixels(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    }
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

BorderColors OuterColors(unsigned edge, unsigned flags) {
    // BF_MONO is tested first, so it wins when BF_FLAT is set too.
    if (flags & BF_MONO) return {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
    if (flags & BF_FLAT) return {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
    if (edge & BDR_RAISEDOUTER) return {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
    return {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

BorderColors InnerColors(unsigned edge, unsigned flags) {
    if (flags & BF_MONO) return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    if (flags & BF_FLAT) return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    // The inner bit is read apart from the outer one, so EDGE_ETCHED gets a sunken outer and a
    // raised inner border.
    if (edge & BDR_RAISEDINNER) return {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    return {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

}  // namespace

bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) {
    if (dc == nullptr || rect == nullptr) return false;
    RECT r = *rect;
    const unsigned sides = flags & BF_RECT;
    if (edge & BDR_OUTER) Outline(dc, r, OuterColors(edge, flags), sides);
    if (edge & BDR_INNER) Outline(dc, r, InnerColors(edge, flags), sides);
    // With EDGE_RAISED and BF_RECT on 0,0,20,20, r is 2,2,18,18 by now.
    if (flags & BF_MIDDLE) FillSolidRect(dc, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return true;
}

void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
    // A width of zero or less leaves rect untouched.
    for (int i = 0; i < width; ++i) Outline(dc, rect, BorderColors{topLeft, bottomRight}, BF_RECT);
}

}  // namespace platform
