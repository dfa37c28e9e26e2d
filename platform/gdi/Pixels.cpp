#include "platform/gdi/Pixels.h"

#include <optional>

#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

// The device point behind a logical one, or nothing when there is no
// target or the clip excludes it.
std::optional<POINT> DevicePoint(const Dc* dc, int32_t x, int32_t y) {
    if (dc == nullptr || dc->Target() == nullptr) return std::nullopt;
    const POINT p = dc->ToDevice(POINT{x, y});
    if (!PtInRect(dc->DeviceClip(), p)) return std::nullopt;
    return p;
}

}  // namespace

COLORREF GetPixel(HDC dc, int32_t x, int32_t y) {
    const std::optional<POINT> p = DevicePoint(dc, x, y);
    return p ? FromPixel(dc->Target()->Row(p->y)[p->x]) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int32_t x, int32_t y, COLORREF color) {
    const std::optional<POINT> p = DevicePoint(dc, x, y);
    if (!p) return CLR_INVALID;
    uint32_t& pixel = dc->DrawTarget()->Row(p->y)[p->x];
    pixel = ColorToPixel(color);
    return FromPixel(pixel);
}

bool SetPixelV(HDC dc, int32_t x, int32_t y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

}  // namespace platform
