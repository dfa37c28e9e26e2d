#pragma once
// Single-pixel access through a device context.

#include <cstdint>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// The colour at logical (x, y), or CLR_INVALID outside the DC's clip or
// without a target.
COLORREF GetPixel(HDC dc, int32_t x, int32_t y);
// Sets the pixel at logical (x, y) and returns the colour it got, or
// CLR_INVALID when the point lies outside the clip. A colour with bit 31 set
// (negative) names the system colour of its low byte.
COLORREF SetPixel(HDC dc, int32_t x, int32_t y, COLORREF color);
// SetPixel answering only whether it drew.
bool SetPixelV(HDC dc, int32_t x, int32_t y, COLORREF color);

}  // namespace platform
