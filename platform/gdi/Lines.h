#pragma once
// Lines and outlined shapes drawn with the selected pen and brush. As in
// Windows, a line leaves out its end point, so polylines do not draw their
// joints twice.

#include <cstdint>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// Moves the pen position without drawing.
bool MoveToEx(HDC dc, int32_t x, int32_t y, POINT* previous);
// Draws from the pen position to (x, y), end point excluded, and moves the
// pen there. Pens wider than one pixel draw a square of that width at each
// point.
bool LineTo(HDC dc, int32_t x, int32_t y);
// Joined lines through the points; the pen position is left alone.
bool Polyline(HDC dc, const POINT* points, int count);
// The rectangle outlined with the pen (inside its bounds) and filled with
// the brush.
bool Rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace platform
