/*
 * Draws and measures captions inside a SaveDC/RestoreDC pair, so the caller's font, colours and
 * background mode survive. Both functions take the rectangle by value and leave the caller's copy
 * unchanged.
 */
#include "platform/controls/ControlText.h"

#include "platform/gdi/SysColors.h"
#include "platform/text/DrawText.h"

namespace platform {

int DrawControlText(HDC dc, std::string_view text, RECT rect, unsigned format, HFONT font, COLORREF color,
                    bool enabled) {
    if (dc == nullptr || text.empty()) return 0;
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    int height = 0;
    if (enabled) {
        SetTextColor(dc, ResolveColor(color));
        height = DrawTextA(dc, text, &rect, format);
    } else {
        // The light copy must be drawn first so that the grey text covers it; `color` plays no
        // part when disabled.
        RECT shadow = Offset(rect, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text, &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        height = DrawTextA(dc, text, &rect, format);
    }
    RestoreDC(dc, saved);
    return height;
}

RECT MeasureControlText(HDC dc, std::string_view text, RECT rect, unsigned format, HFONT font) {
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    // Only the size of the calculated box is used; the position is worked out below. Centred text
    // 40 wide in a rectangle from 10 to 110 starts at 10 + (100 - 40) / 2 = 40 and ends at 80.
    RECT box = rect;
    DrawTextA(dc, text, &box, format | DT_CALCRECT);
    RestoreDC(dc, saved);
    const int32_t w = Width(box), h = Height(box);
    RECT placed{rect.left, rect.top, rect.left + w, rect.top + h};
    if (format & DT_CENTER) placed.left = rect.left + (Width(rect) - w) / 2;
    else if (format & DT_RIGHT) placed.left = rect.right - w;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) placed.top = rect.top + (Height(rect) - h) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) placed.top = rect.bottom - h;
    placed.right = placed.left + w;
    placed.bottom = placed.top + h;
    return placed;
}

}  // namespace platform
