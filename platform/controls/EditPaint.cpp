/*
 * Paints an edit box from a filled-in EditLook: background, text with its selection band, then the
 * caret. Text runs, band and caret all take their x from BoundaryX, so they line up with the
 * measured geometry.
 */
#include "platform/controls/EditPaint.h"

#include <algorithm>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/TextOut.h"

namespace platform {

namespace {

int32_t BoundaryX(const EditLook& look, std::size_t i) {
    const auto& b = look.geometry->bounds;
    // An index past the end falls back to the last boundary; bounds must hold at least one entry,
    // as MeasureEdit guarantees.
    return look.origin + b[std::min(i, b.size() - 1)];
}

void DrawRun(HDC dc, const EditLook& look, std::size_t from, std::size_t to, COLORREF color) {
    if (from >= to) return;
    SetTextColor(dc, color);
    TextOutA(dc, BoundaryX(look, from), look.geometry->format.top, look.shown.substr(from, to - from));
}

}  // namespace

RECT EditCaretRect(const EditLook& look) {
    const RECT& f = look.geometry->format;
    // Kept inside the client area: in a client from 0 to 100, a boundary at 100 draws at 99.
    const int32_t x =
        std::clamp(BoundaryX(look, look.caret), look.client.left, std::max(look.client.left, look.client.right - 1));
    return RECT{x, f.top, x + 1, f.top + look.geometry->lineHeight};
}

void PaintEdit(HDC dc, const EditLook& look) {
    if (dc == nullptr || look.geometry == nullptr) return;
    if (!look.transparent) FillSolidRect(dc, look.client, look.background);
    const int saved = SaveDC(dc);
    SelectObject(dc, look.font);
    SetBkMode(dc, TRANSPARENT);
    const RECT& f = look.geometry->format;
    IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
    const COLORREF normal = look.enabled ? look.text : GetSysColor(COLOR_GRAYTEXT);
    const bool selected = look.showSelection && look.selStart < look.selEnd;
    const std::size_t n = look.shown.size();
    // With "ABCDE" and the selection from 1 to 3, the runs are "A", "BC" and "DE".
    DrawRun(dc, look, 0, selected ? look.selStart : n, normal);
    if (selected) {
        const RECT band{BoundaryX(look, look.selStart), f.top, BoundaryX(look, look.selEnd), f.bottom};
        FillSolidRect(dc, band, GetSysColor(COLOR_HIGHLIGHT));
        DrawRun(dc, look, look.selStart, look.selEnd, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRun(dc, look, look.selEnd, n, normal);
    }
    RestoreDC(dc, saved);
    // Drawn after RestoreDC has lifted the clip: the caret behind a right-aligned text stands on
    // f.right, which the clip excludes.
    if (look.showCaret) FillSolidRect(dc, EditCaretRect(look), look.text);
}

}  // namespace platform
