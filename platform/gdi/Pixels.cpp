#include "platform/gdi/Pixels.h"

#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

// The target pixel behind a logical point, or null when the clip excludes it.
uint32_t* PixelOf(HDC dc, int32_t x, int32_t y) {
    if (dc == nullptr || dc->Target() == nullptr) return nullptr;
    const POINT p = dc->ToDevice(POINT{x, y});
    if (!PtInRect(dc->DeviceClip(), p)) return nullptr;
    return dc->Target()->Row(p.y) + p.x;
}

}  // namespace

COLORREF GetPixel(HDC dc, int32_t x, int32_t y) {
    const uint32_t* pixel = PixelOf(dc, x, y);
    return pixel ? FromPixel(*pixel) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int32_t x, int32_t y, COLORREF color) {
    uint32_t* pixel = PixelOf(dc, x, y);
    if (pixel == nullptr) return CLR_INVALID;
    *pixel = ColorToPixel(color);
    return FromPixel(*pixel);
}

bool SetPixelV(HDC dc, int32_t x, int32_t y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

}  // namespace platform
