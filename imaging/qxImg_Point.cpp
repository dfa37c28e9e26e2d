/*
 * Paints one pixel if the point lies inside the bitmap, and forwards to OnDraw either way.
 */
#include "imaging/qxImg_Point.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SysColors.h"

void TQXImg_Point::DrawPoint(TData& data, uint16_t) {
    // Copied first because the reads below take data by reference; OnDraw's forwarding needs the
    // value as it arrived.
    const TData incoming = data;
    platform::Bitmap* bitmap = ReadBitmap(data, Bitmap);
    const int32_t x = ReadInteger(data, X, x_);
    const int32_t y = ReadInteger(data, Y, y_);
    if (bitmap && !bitmap->Empty() && bitmap->Contains(x, y)) {
        // Color is read only for a point that can be painted.
        int32_t color = ReadInteger(data, Color, color_);
        // A negative colour names a system colour by its low byte.
        if (color < 0) color = int32_t(platform::GetSysColor(color & 0xFF));
        platform::SetPixel(CanvasOf(*bitmap), x, y, platform::COLORREF(color));
    }
    ForwardData(data, OnDraw, incoming);
}
