/*
 * Paints, frames and inverts logical rectangles on the bitmap behind a device context. Except for
 * PatBlt, which hands its work to BlitBitmap, the painting runs through ForEachPixel: it maps the
 * rectangle to device coordinates, clips it and applies a small operation to each pixel left.
 * FillPixels is the operation that stores one value, and the edge and line routines build on it as
 * well.
 */
#include "platform/gdi/Fill.h"

#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

// The target rectangle a logical one covers once clipped; empty without a
// target.
RECT DeviceArea(HDC dc, const RECT& logical) {
    if (dc == nullptr || dc->Target() == nullptr) return RECT{};
    return Intersect(dc->ToDevice(logical), dc->DeviceClip());
}

// The operation gets the pixel by reference, with its device coordinates rather than logical ones.
template <typename Op>
void ForEachPixel(HDC dc, const RECT& logical, Op op) {
    const RECT area = DeviceArea(dc, logical);
    if (IsRectEmpty(area)) return;
    // The target is dereferenced only after the empty check, which also stops a null DC or one
    // without a target.
    Bitmap& target = *dc->DrawTarget();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* row = target.Row(y);
        for (int32_t x = area.left; x < area.right; ++x) op(row[x], x, y);
    }
}

}  // namespace

void FillPixels(HDC dc, const RECT& logical, uint32_t pixel) {
    ForEachPixel(dc, logical, [pixel](uint32_t& p, int32_t, int32_t) { p = pixel; });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    // A hollow brush still counts as success.
    if (!brush->IsHollow()) FillPixels(dc, *rect, ColorToPixel(brush->Color()));
    return 1;
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) { FillPixels(dc, rect, ColorToPixel(color)); }

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    // An empty rectangle must stop here, because the strips below are built from single edges:
    // 5,5,5,9 would give a left strip 5,5,6,9 that is not empty.
    if (brush->IsHollow() || IsRectEmpty(*rect)) return 1;
    const uint32_t pixel = ColorToPixel(brush->Color());
    const RECT& r = *rect;
    FillPixels(dc, RECT{r.left, r.top, r.right, r.top + 1}, pixel);
    FillPixels(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
    FillPixels(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
    FillPixels(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
    return 1;
}

bool InvertRect(HDC dc, const RECT* rect) {
    if (dc == nullptr || rect == nullptr) return false;
    // The mask keeps the unused top byte zero, so 0x00FF8000 becomes 0x00007FFF.
    ForEachPixel(dc, *rect, [](uint32_t& p, int32_t, int32_t) { p = ~p & 0x00FFFFFF; });
    return true;
}

bool PatBlt(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop) {
    // These four operations need no source, which is why a null bitmap can be passed below.
    if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT) return false;
    // A negative extent reaches back from the start: x 10 with width -4 becomes x 6 with width 4.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return BlitBitmap(dc, x, y, width, height, nullptr, 0, 0, rop);
}

bool DrawFocusRect(HDC dc, const RECT* rect) {
    if (dc == nullptr || rect == nullptr || IsRectEmpty(*rect)) return false;
    const RECT r = *rect;
    // The operation sees device coordinates, so the origin is subtracted to get back to logical
    // ones.
    const POINT o = dc->Origin();
    // Dots on a fixed checkerboard of logical coordinates, so adjacent
    // sides meet without doubled dots.
    auto dot = [o](uint32_t& p, int32_t x, int32_t y) {
        if (((x - o.x + y - o.y) & 1) == 0) p = ~p & 0x00FFFFFF;
    };
    ForEachPixel(dc, RECT{r.left, r.top, r.right, r.top + 1}, dot);
    // In a rectangle one pixel high, top and bottom are the same row, and inverting it twice would
    // erase the dots.
    if (Height(r) > 1) ForEachPixel(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dot);
    // The side strips skip the corner rows for the same reason.
    ForEachPixel(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, dot);
    if (Width(r) > 1) ForEachPixel(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, dot);
    return true;
}

}  // namespace platform
