/*
 * Cuts by drawing the source, shifted left and up, onto a bitmap of the requested size. A missing
 * or empty source ends the call before the other data points are read.
 */
#include "imaging/qxImg_Copy.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"

void TQXImg_Copy::Copy(TData& data, uint16_t) {
    platform::Bitmap* source = ReadBitmap(data, Bitmap);
    if (!source || source->Empty()) return;
    const int32_t x = ReadInteger(data, X, x_);
    const int32_t y = ReadInteger(data, Y, y_);
    const int32_t width = ReadInteger(data, Width, width_);
    const int32_t height = ReadInteger(data, Height, height_);
    // A negative or zero size makes an empty bitmap: nothing is fired.
    platform::Bitmap result(width, height);
    if (result.Empty()) return;
    // With X 10 and Y 5, source pixel (10, 5) lands on (0, 0).
    DrawBitmap(CanvasOf(result), *source, -x, -y);
    FireBitmap(OnResult, &result);
}
