#include "platform/gdi/Stretch.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One source pixel's share of a destination pixel along one axis.
struct Tap {
    int32_t index;   // source coordinate
    int64_t weight;  // overlap, in 1/dstLength source pixels

    bool operator==(const Tap&) const = default;
};

// The taps of destination pixel i along an axis: `srcStart` and `srcLength`
// give the source span, `dstLength` the destination span, both positive.
void AxisTaps(int32_t i, int32_t dstLength, int32_t srcStart, int32_t srcLength, bool mirror, bool average,
              std::vector<Tap>& taps) {
    taps.clear();
    const int32_t j = mirror ? dstLength - 1 - i : i;
    if (!average) {
        const int64_t k = int64_t(j) * srcLength / dstLength;
        taps.push_back(Tap{srcStart + int32_t(k), 1});
        return;
    }
    // Destination pixel j covers [j*sl, (j+1)*sl) and source pixel k covers
    // [k*dl, (k+1)*dl), both in units of 1/(dl) source pixels.
    const int64_t lo = int64_t(j) * srcLength;
    const int64_t hi = lo + srcLength;
    for (int64_t k = lo / dstLength; k * dstLength < hi; ++k) {
        const int64_t overlap = std::min(hi, (k + 1) * dstLength) - std::max(lo, k * dstLength);
        if (overlap > 0) taps.push_back(Tap{srcStart + int32_t(k), overlap});
    }
}

// Normalises a possibly negative extent; returns whether it mirrors.
bool Normalise(int32_t& start, int32_t& length) {
    if (length >= 0) return false;
    start += length;
    length = -length;
    return true;
}

// Averages the taps of one destination pixel, or answers false when any
// source pixel it needs lies outside the source.
bool Sample(const Bitmap& src, const std::vector<Tap>& xs, const std::vector<Tap>& ys, uint32_t& out) {
    int64_t r = 0, g = 0, b = 0, total = 0;
    for (const Tap& ty : ys) {
        if (ty.index < 0 || ty.index >= src.Height()) return false;
        const uint32_t* row = src.Row(ty.index);
        for (const Tap& tx : xs) {
            if (tx.index < 0 || tx.index >= src.Width()) return false;
            const int64_t w = tx.weight * ty.weight;
            const uint32_t p = row[tx.index];
            r += w * ((p >> 16) & 0xFF);
            g += w * ((p >> 8) & 0xFF);
            b += w * (p & 0xFF);
            total += w;
        }
    }
    if (total == 0) return false;
    const auto avg = [total](int64_t sum) { return uint32_t((sum + total / 2) / total); };
    out = (avg(r) << 16) | (avg(g) << 8) | avg(b);
    return true;
}

}  // namespace

bool StretchBitmap(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap* src, int32_t sx,
                   int32_t sy, int32_t swidth, int32_t sheight, DWORD rop) {
    if (dst == nullptr || src == nullptr || !RopUsesSource(rop)) return false;
    const bool mirrorX = Normalise(x, width) != Normalise(sx, swidth);
    const bool mirrorY = Normalise(y, height) != Normalise(sy, sheight);
    if (width == 0 || height == 0 || swidth == 0 || sheight == 0) return true;
    if (dst->Target() == nullptr) return true;
    const POINT d = dst->ToDevice(POINT{x, y});
    const RECT area = Intersect(RECT{d.x, d.y, d.x + width, d.y + height}, dst->DeviceClip());
    const bool average = dst->stretchMode == HALFTONE;
    Bitmap& target = *dst->DrawTarget();
    Bitmap copy;  // a stretch within one bitmap reads from a snapshot
    if (src == &target) {
        copy.Assign(*src);
        src = &copy;
    }
    std::vector<std::vector<Tap>> columns(std::size_t(std::max(0, Width(area))));
    for (int32_t tx = area.left; tx < area.right; ++tx)
        AxisTaps(tx - d.x, width, sx, swidth, mirrorX, average, columns[std::size_t(tx - area.left)]);
    // A row is worked out only when its taps differ from the row above's:
    // enlarging, most rows repeat the one before (the grid view every tick).
    const std::size_t w = columns.size();
    std::vector<uint32_t> values(w);
    std::vector<uint8_t> inside(w);
    std::vector<Tap> rows, above;
    bool whole = false;  // every pixel of the row lies inside the source
    for (int32_t ty = area.top; ty < area.bottom; ++ty) {
        AxisTaps(ty - d.y, height, sy, sheight, mirrorY, average, rows);
        if (ty == area.top || rows != above) {
            for (std::size_t i = 0; i < w; ++i) inside[i] = Sample(*src, columns[i], rows, values[i]);
            whole = std::ranges::all_of(inside, [](uint8_t in) { return in != 0; });
            above = rows;
        }
        uint32_t* out = target.Row(ty) + area.left;
        if (rop == SRCCOPY && whole) std::copy(values.begin(), values.end(), out);
        else
            for (std::size_t i = 0; i < w; ++i)
                if (inside[i]) out[i] = rop == SRCCOPY ? values[i] : ApplyRop(rop, out[i], values[i], 0);
    }
    return true;
}

bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy,
                int32_t swidth, int32_t sheight, DWORD rop) {
    if (src == nullptr) return false;
    if (src->Target() == nullptr) return dst != nullptr;
    const POINT from = src->ToDevice(POINT{sx, sy});
    return StretchBitmap(dst, x, y, width, height, src->Target(), from.x, from.y, swidth, sheight, rop);
}

void StretchDrawBitmap(HDC dc, const Bitmap& bitmap, const RECT& dest) {
    StretchBitmap(dc, dest.left, dest.top, Width(dest), Height(dest), &bitmap, 0, 0, bitmap.Width(), bitmap.Height(),
                  SRCCOPY);
}

}  // namespace platform
