/*
 * Copies rectangles of pixels onto a device context, combining source, destination and brush under
 * a raster operation. BitBlt turns its source DC into a bitmap and bitmap coordinates and hands
 * over to BlitBitmap, as DrawBitmap does with a whole picture. BlitBitmap checks its arguments,
 * has ClipSpan cut the rectangle to pixels that exist on both sides, then works row by row without
 * further bounds checks.
 */
#include "platform/gdi/Blit.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool KnownRop(DWORD rop) {
    switch (rop) {
    case SRCCOPY:
    case SRCPAINT:
    case SRCAND:
    case SRCINVERT:
    case NOTSRCCOPY:
    case DSTINVERT:
    case PATCOPY:
    case BLACKNESS:
    case WHITENESS: return true;
    default: return false;
    }
}

uint32_t PatternPixel(HDC dc) {
    const HBRUSH brush = dc->brush ? dc->brush : GetStockBrush(WHITE_BRUSH);
    return ToPixel(brush->Color());
}

// The destination rectangle (target coordinates) that both the clip and
// the source bitmap allow, and the source offset that goes with it.
struct Span {
    RECT dst;
    int32_t dx = 0;  // source x = target x + dx
    int32_t dy = 0;
};

Span ClipSpan(HDC dst, POINT at, int32_t width, int32_t height, const Bitmap* src, POINT from) {
    const POINT d = dst->ToDevice(at);
    RECT area = Intersect(RECT{d.x, d.y, d.x + width, d.y + height}, dst->DeviceClip());
    Span span{area, from.x - d.x, from.y - d.y};
    if (src != nullptr) {
        // Keep only the part whose source pixels exist.
        const RECT srcArea = Offset(src->Bounds(), -span.dx, -span.dy);
        span.dst = Intersect(area, srcArea);
    }
    return span;
}

}  // namespace

bool RopUsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

uint32_t ApplyRop(DWORD rop, uint32_t dst, uint32_t src, uint32_t pattern) {
    switch (rop) {
    case SRCCOPY: return src;
    case SRCPAINT: return dst | src;
    case SRCAND: return dst & src;
    case SRCINVERT: return dst ^ src;
    // The mask keeps the top byte zero, as pixels are 0x00RRGGBB words.
    case NOTSRCCOPY: return ~src & 0x00FFFFFF;
    case DSTINVERT: return ~dst & 0x00FFFFFF;
    case PATCOPY: return pattern;
    case BLACKNESS: return 0;
    case WHITENESS: return 0x00FFFFFF;
    default: return dst;
    }
}

bool BlitBitmap(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap* src, int32_t sx, int32_t sy,
                DWORD rop) {
    const bool needsSource = RopUsesSource(rop);
    if (dst == nullptr || !KnownRop(rop) || (needsSource && src == nullptr)) return false;
    // An empty rectangle or a DC without a bitmap is a success with nothing to draw, but only
    // after the checks above have accepted the call.
    if (width <= 0 || height <= 0 || dst->Target() == nullptr) return true;
    const Span span = ClipSpan(dst, POINT{x, y}, width, height, needsSource ? src : nullptr, POINT{sx, sy});
    if (IsRectEmpty(span.dst)) return true;
    // DrawTarget also marks the DC as drawn, so it is called only once some pixel is sure to be
    // written.
    Bitmap& target = *dst->DrawTarget();
    const int32_t w = Width(span.dst);
    // A plain copy from another bitmap (every snapshot of the preview)
    // moves each row straight across.
    if (rop == SRCCOPY && src != &target) {
        for (int32_t ty = span.dst.top; ty < span.dst.bottom; ++ty) {
            const uint32_t* from = src->Row(ty + span.dy) + (span.dst.left + span.dx);
            std::copy(from, from + w, target.Row(ty) + span.dst.left);
        }
        return true;
    }
    const uint32_t pattern = PatternPixel(dst);
    std::vector<uint32_t> row(std::size_t(w), 0u);
    // Rows are read into a buffer first, so a copy inside one bitmap may
    // overlap itself; going bottom-up when moving down keeps rows intact.
    const bool downwards = needsSource && src == &target && span.dy < 0;
    for (int32_t i = 0; i < Height(span.dst); ++i) {
        // Moving rows 0 to 2 down by one gives dy -1: row 3 is written from row 2 first, then 2
        // from 1, so no source row is overwritten before it is read.
        const int32_t ty = downwards ? span.dst.bottom - 1 - i : span.dst.top + i;
        if (needsSource) {
            const uint32_t* from = src->Row(ty + span.dy) + (span.dst.left + span.dx);
            row.assign(from, from + w);
        }
        uint32_t* out = target.Row(ty) + span.dst.left;
        if (rop == SRCCOPY) std::copy(row.begin(), row.end(), out);
        else
            for (int32_t k = 0; k < w; ++k) out[k] = ApplyRop(rop, out[k], row[std::size_t(k)], pattern);
    }
    return true;
}

bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy, DWORD rop) {
    if (!RopUsesSource(rop)) return BlitBitmap(dst, x, y, width, height, nullptr, 0, 0, rop);
    if (src == nullptr) return false;
    // The source point follows the origin of the source DC, but the clip of that DC plays no part.
    const POINT from = src->ToDevice(POINT{sx, sy});
    // A source DC without a bitmap copies nothing, yet the call succeeds when the destination
    // exists.
    if (src->Target() == nullptr) return dst != nullptr && KnownRop(rop);
    return BlitBitmap(dst, x, y, width, height, src->Target(), from.x, from.y, rop);
}

void DrawBitmap(HDC dc, const Bitmap& bitmap, int32_t x, int32_t y) {
    BlitBitmap(dc, x, y, bitmap.Width(), bitmap.Height(), &bitmap, 0, 0, SRCCOPY);
}

}  // namespace platform
