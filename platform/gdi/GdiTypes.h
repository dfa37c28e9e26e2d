#pragma once
// The value types of the drawing layer, laid out as their Windows namesakes:
// COLORREF colours (0x00BBGGRR), points, sizes and rectangles, and the small
// helpers that build and take apart colours.
//
// Bitmaps keep their pixels in another layout, 0x00RRGGBB in one 32-bit word
// (the byte order B, G, R, X in memory that display surfaces use), so the
// compositor and the backends can copy rows without converting; ToPixel and
// FromPixel translate between the two.

#include <algorithm>
#include <cstdint>

namespace platform {

using COLORREF = uint32_t;
using BYTE = uint8_t;
// The module that holds resources; this program has one, so any value
// (null included) names it.
using HINSTANCE = void*;

// A colour that is no colour: what GetPixel answers outside a DC's clip.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Left and top inside, right and bottom outside, as in Windows.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// A COLORREF as a bitmap pixel (0x00RRGGBB) and back; the top byte is dropped.
constexpr uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF FromPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// Rectangle helpers with the Windows meaning.
constexpr int32_t Width(const RECT& r) { return r.right - r.left; }
constexpr int32_t Height(const RECT& r) { return r.bottom - r.top; }
constexpr bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
constexpr bool PtInRect(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// The common part of two rectangles; an empty rectangle when they do not meet.
constexpr RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) return RECT{};
    return r;
}
constexpr RECT Offset(const RECT& r, int32_t dx, int32_t dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
constexpr RECT Inflate(const RECT& r, int32_t dx, int32_t dy) {
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

}  // namespace platform
