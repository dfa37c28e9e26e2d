/*
 * Draws lines and outlined rectangles with the pen and brush selected in the device context.
 * LineTo and Polyline go through DrawSegment, which stamps squares along the path, while Rectangle
 * builds its shape from filled strips; both paint, and clip, through FillPixels. The pen position
 * kept in the DC links MoveToEx with the LineTo calls after it.
 */
#include "platform/gdi/Lines.h"

#include <cstdlib>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

// With no pen selected, the stock black pen stands in, so callers need no null check.
HPEN PenOf(HDC dc) { return dc->pen ? dc->pen : GetStockPen(BLACK_PEN); }
HBRUSH BrushOf(HDC dc) { return dc->brush ? dc->brush : GetStockBrush(WHITE_BRUSH); }

// Bresenham from `a` to `b`, leaving out `b`.
void DrawSegment(HDC dc, POINT a, POINT b) {
    const HPEN pen = PenOf(dc);
    if (pen->Style() == PS_NULL) return;
    const uint32_t pixel = ColorToPixel(pen->Color());
    const int32_t w = pen->PenWidth();
    const int32_t lead = w / 2;
    // dy is kept negative so that one error term can serve both axes.
    const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int32_t stepX = a.x < b.x ? 1 : -1, stepY = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    POINT p = a;
    // Equal end points draw nothing.
    while (p.x != b.x || p.y != b.y) {
        // Width 3 covers p-1 to p+1 on each axis; width 2 covers p-1 and p.
        FillPixels(dc, RECT{p.x - lead, p.y - lead, p.x - lead + w, p.y - lead + w}, pixel);
        const int32_t e2 = 2 * err;
        // Both tests use the e2 taken before err changes, so one pass may step on both axes. From
        // (0,0) to (3,1) the stamps fall on (0,0), (1,0) and (2,1).
        if (e2 >= dy) {
            err += dy;
            p.x += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += stepY;
        }
    }
}

}  // namespace

bool MoveToEx(HDC dc, int32_t x, int32_t y, POINT* previous) {
    if (dc == nullptr) return false;
    if (previous != nullptr) *previous = dc->penPos;
    dc->penPos = POINT{x, y};
    return true;
}

bool LineTo(HDC dc, int32_t x, int32_t y) {
    if (dc == nullptr) return false;
    DrawSegment(dc, dc->penPos, POINT{x, y});
    // The position moves even when a null pen drew nothing.
    dc->penPos = POINT{x, y};
    return true;
}

bool Polyline(HDC dc, const POINT* points, int count) {
    if (dc == nullptr || points == nullptr || count < 2) return false;
    // Each joint is stamped as the start of the next segment; the last point stays unpainted.
    for (int i = 1; i < count; ++i) DrawSegment(dc, points[i - 1], points[i]);
    return true;
}

bool Rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (dc == nullptr) return false;
    const HPEN pen = PenOf(dc);
    const HBRUSH brush = BrushOf(dc);
    // A null pen counts as width zero, so the fill reaches the full bounds.
    const int32_t w = pen->Style() == PS_NULL ? 0 : pen->PenWidth();
    if (!brush->IsHollow())
        FillPixels(dc, RECT{left + w, top + w, right - w, bottom - w}, ColorToPixel(brush->Color()));
    if (w == 0) return true;
    const uint32_t pixel = ColorToPixel(pen->Color());
    FillPixels(dc, RECT{left, top, right, top + w}, pixel);
    FillPixels(dc, RECT{left, bottom - w, right, bottom}, pixel);
    FillPixels(dc, RECT{left, top, left + w, bottom}, pixel);
    FillPixels(dc, RECT{right - w, top, right, bottom}, pixel);
    return true;
}

}  // namespace platform
