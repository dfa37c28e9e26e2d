#pragma once
// Scaled block transfers. StretchBlt maps a source rectangle onto a
// destination rectangle under the destination DC's stretch mode:
//
// - COLORONCOLOR (and the two monochrome modes, which behave the same on
//   colour pictures): every destination pixel is exactly one source pixel,
//   never a blend. Destination column i of w takes source column
//   floor(i × sw / w), and rows likewise, so reducing by a whole factor n
//   takes the top-left pixel of every n × n block.
// - HALFTONE: every destination pixel is the area-weighted average of the
//   source pixels its footprint covers (a box filter), rounded to nearest.
//
// A negative width or height on either side mirrors along that axis.
// Source pixels outside the source bitmap leave their destination pixels
// unchanged; the destination is clipped to its DC.

#include <cstdint>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"

namespace platform {

bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy,
                int32_t swidth, int32_t sheight, DWORD rop);
// The same with a bitmap as the source (source rectangle in bitmap pixels).
bool StretchBitmap(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap* src, int32_t sx,
                   int32_t sy, int32_t swidth, int32_t sheight, DWORD rop);
// Copies the whole of `bitmap` onto `dest`, scaled with the stretch mode of
// `dc` (SRCCOPY).
void StretchDrawBitmap(HDC dc, const Bitmap& bitmap, const RECT& dest);

}  // namespace platform
