#include "platform/dialogs/InformationIcon.h"

#include "platform/gdi/Pixels.h"

namespace platform::dialogs {

namespace {

// Where a pixel of the icon lies: outside the disc, on its rim, inside it.
enum class Zone { Outside, Rim, Inside };

Zone ZoneOf(int x, int y) {
    // Distances from the centre (15.5, 15.5), doubled to stay in integers.
    const int dx = 2 * x - 31, dy = 2 * y - 31;
    const int d2 = dx * dx + dy * dy;
    if (d2 > 30 * 30) return Zone::Outside;
    return d2 > 28 * 28 ? Zone::Rim : Zone::Inside;
}

// The "i": a square dot, then a stem with a foot, in the middle columns.
bool InLetter(int x, int y) {
    const bool dot = y >= 7 && y <= 10 && x >= 14 && x <= 17;
    const bool stem = y >= 13 && y <= 23 && x >= 14 && x <= 17;
    const bool cap = y == 13 && x == 13;
    const bool foot = y >= 23 && y <= 24 && x >= 12 && x <= 19;
    return dot || stem || cap || foot;
}

}  // namespace

void DrawInformationIcon(HDC dc, POINT at) {
    for (int y = 0; y < kBoxIconSize; ++y)
        for (int x = 0; x < kBoxIconSize; ++x) {
            const Zone zone = ZoneOf(x, y);
            if (zone == Zone::Outside) continue;
            const COLORREF color = zone == Zone::Rim ? RGB(0, 0, 0)
                                   : InLetter(x, y)  ? kInformationBlue
                                                     : RGB(255, 255, 255);
            SetPixelV(dc, at.x + x, at.y + y, color);
        }
}

}  // namespace platform::dialogs
