/*
 * Computes a tip's geometry and paints it pixel by pixel. Text is measured first, its size becomes
 * a layout, and painting asks of each pixel whether it lies in that layout's shape. Measuring and
 * painting must be given the same font, width limit and prefix setting, or the text would wrap
 * differently from the box made for it.
 */
#include "platform/controls/TooltipPaint.h"

#include <algorithm>

#include "platform/controls/ControlText.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/DrawText.h"

namespace platform {

namespace {

constexpr int32_t kPlainPadX = 4, kPlainPadY = 2;
constexpr int32_t kBalloonPadX = 8, kBalloonPadY = 6;

unsigned TextFormat(int32_t maxWidth, bool noPrefix) {
    // A width of zero or less means no limit, so lines break only where the text does.
    return DT_LEFT | DT_EXPANDTABS | (maxWidth > 0 ? DT_WORDBREAK : 0u) | (noPrefix ? DT_NOPREFIX : 0u);
}

RECT BalloonBody(const TipLayout& l) {
    return l.stemUp ? RECT{0, kStemHeight, l.size.cx, l.size.cy} : RECT{0, 0, l.size.cx, l.size.cy - kStemHeight};
}

// Outside the quarter circles of radius r in the body's corners.
bool InsideRounded(const RECT& b, int32_t x, int32_t y) {
    if (!PtInRect(b, POINT{x, y})) return false;
    const int32_t r = kBalloonRadius;
    // Moves the pixel to the nearest corner circle's centre on each axis where it lies in a corner
    // band. If either axis is unchanged, the pixel is outside the four corner squares and needs no
    // distance test.
    const int32_t cx = x < b.left + r ? b.left + r : x >= b.right - r ? b.right - r : x;
    const int32_t cy = y < b.top + r ? b.top + r : y >= b.bottom - r ? b.bottom - r : y;
    if (cx == x || cy == y) return true;
    // Distances from the corner circle's centre, measured at pixel centres.
    const double dx = (x + 0.5) - cx, dy = (y + 0.5) - cy;
    // With a radius of 8, the body's first pixel has dx = dy = -7.5, and 112.5 exceeds 64, so it
    // is outside.
    return dx * dx + dy * dy <= double(r) * r;
}

bool InsideStem(const TipLayout& l, int32_t x, int32_t y) {
    const int32_t row = l.stemUp ? y : l.size.cy - 1 - y;  // 0 at the tip
    if (row < 0 || row >= kStemHeight) return false;
    // The left side is vertical and the right side slants: the tip row is one pixel wide, and rows
    // widen towards the body. Multiplying before dividing keeps the slope from being lost to
    // integer rounding.
    return x >= l.stemX && x <= l.stemX + (row * kStemWidth) / kStemHeight;
}

}  // namespace

TipLayout LayoutTip(SIZE text, bool balloon, bool stemUp, int32_t stemX) {
    TipLayout l;
    l.balloon = balloon;
    l.stemUp = stemUp;
    const int32_t padX = balloon ? kBalloonPadX : kPlainPadX;
    const int32_t padY = balloon ? kBalloonPadY : kPlainPadY;
    const int32_t stem = balloon ? kStemHeight : 0;
    l.size = SIZE{text.cx + 2 * padX, text.cy + 2 * padY + stem};
    // Leaves room for the stem between the rounded corners even under a very short text: at this
    // minimum, `low` is radius + 1 and `high` is radius + 3.
    if (balloon) l.size.cx = std::max(l.size.cx, 2 * kBalloonRadius + kStemWidth + 4);
    const int32_t top = (balloon && stemUp ? stem : 0) + padY;
    l.text = RECT{padX, top, padX + text.cx, top + text.cy};
    const int32_t low = kBalloonRadius + 1, high = l.size.cx - kBalloonRadius - kStemWidth - 1;
    // A narrow plain tip can make `high` less than `low`, which std::clamp does not allow, hence
    // the max. Plain tips do not use stemX.
    l.stemX = std::clamp(stemX, low, std::max(low, high));
    return l;
}

bool InsideTip(const TipLayout& l, int32_t x, int32_t y) {
    // Coordinates outside the box are valid input: PaintTip asks about neighbours at -1 and at the
    // full size.
    if (x < 0 || y < 0 || x >= l.size.cx || y >= l.size.cy) return false;
    if (!l.balloon) return true;
    return InsideRounded(BalloonBody(l), x, y) || InsideStem(l, x, y);
}

SIZE MeasureTipText(HFONT font, std::string_view text, int32_t maxWidth, bool noPrefix) {
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT bounds{0, 0, maxWidth > 0 ? maxWidth : 0, 0};
    const RECT box = MeasureControlText(dc, text, bounds, TextFormat(maxWidth, noPrefix), font);
    DeleteDC(dc);
    return SIZE{Width(box), Height(box)};
}

void PaintTip(HDC dc, const TipPicture& p) {
    if (dc == nullptr) return;
    const TipLayout& l = p.layout;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), back = GetSysColor(COLOR_INFOBK);
    for (int32_t y = 0; y < l.size.cy; ++y) {
        for (int32_t x = 0; x < l.size.cx; ++x) {
            if (!InsideTip(l, x, y)) continue;
            // A pixel belongs to the frame if one of its four neighbours is outside the shape.
            // Body and stem count as one shape, so no line is drawn where they meet.
            const bool edge = !InsideTip(l, x - 1, y) || !InsideTip(l, x + 1, y) || !InsideTip(l, x, y - 1) ||
                              !InsideTip(l, x, y + 1);
            FillSolidRect(dc, RECT{x, y, x + 1, y + 1}, edge ? frame : back);
        }
    }
    DrawControlText(dc, p.text, l.text, TextFormat(p.maxWidth, p.noPrefix), p.font, GetSysColor(COLOR_INFOTEXT), true);
}

}  // namespace platform
