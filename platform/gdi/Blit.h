#pragma once
// Block transfers: BitBlt copies a rectangle of one DC's picture onto
// another, combining source, destination and the selected brush by a raster
// operation. Sources are read from their whole target bitmap (a screen or
// window DC reads what the screen shows, whatever its own clip); pixels that
// lie outside the source bitmap are not copied, so the destination keeps
// what it had there. The destination is clipped to its DC.

#include <cstdint>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

using DWORD = uint32_t;

// Raster operations with their Windows values.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// True when the operation reads a source (the others take a null source).
bool RopUsesSource(DWORD rop);

// Copies `width` × `height` logical pixels from (sx, sy) of `src` to (x, y)
// of `dst`. Unknown raster operations, a null destination, or a missing
// source where the operation needs one give false and draw nothing.
bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy, DWORD rop);
// The same with a bitmap as the source (sx, sy in bitmap pixels).
bool BlitBitmap(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap* src, int32_t sx, int32_t sy,
                DWORD rop);
// Copies the whole of `bitmap` onto `dc` with its top-left corner at (x, y),
// unscaled (SRCCOPY).
void DrawBitmap(HDC dc, const Bitmap& bitmap, int32_t x, int32_t y);

// Combines one destination pixel with a source and a pattern pixel (all
// 0x00RRGGBB) under one of the operations above.
uint32_t ApplyRop(DWORD rop, uint32_t dst, uint32_t src, uint32_t pattern);

}  // namespace platform
