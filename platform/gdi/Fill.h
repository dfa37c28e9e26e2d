#pragma once
// Area fills: rectangles painted with a brush or a plain colour, outlines,
// inversions and the dotted focus rectangle. Rectangles are logical, right
// and bottom outside, and everything is clipped to the DC.

#include <cstdint>

#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// Paints the rectangle with the brush (a hollow brush paints nothing).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Paints the rectangle in one colour; a colour with bit 31 set names a
// system colour.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel outline of the rectangle in the brush's colour.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every pixel of the rectangle.
bool InvertRect(HDC dc, const RECT* rect);
// Fills a rectangle with the selected brush under PATCOPY, BLACKNESS,
// WHITENESS or DSTINVERT.
bool PatBlt(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop);
// The dotted focus outline: every other pixel of the border inverted, so a
// second call with the same rectangle removes it.
bool DrawFocusRect(HDC dc, const RECT* rect);

// For the other drawing routines: paints a logical rectangle with one pixel
// value (0x00RRGGBB), clipped to the DC.
void FillPixels(HDC dc, const RECT& logical, uint32_t pixel);

}  // namespace platform
