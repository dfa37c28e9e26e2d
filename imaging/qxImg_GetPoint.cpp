/*
 * Read runs whatever DrawAction holds; ReadPoint does the lookup and fires OnColor even when no
 * pixel could be read.
 */
#include "imaging/qxImg_GetPoint.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Pixels.h"

void TQXImg_GetPoint::Read(TData& data, uint16_t index) {
    if (DrawAction.Method) DrawAction.Method(DrawAction.Target, data, index);
}

void TQXImg_GetPoint::ReadPoint(TData& data, uint16_t) {
    platform::Bitmap* bitmap = ReadBitmap(data, Bitmap);
    const int32_t x = ReadInteger(data, X, x_);
    const int32_t y = ReadInteger(data, Y, y_);
    // On a miss lastColor_ stays as it was, which is 0 before the first hit.
    if (bitmap && !bitmap->Empty() && bitmap->Contains(x, y))
        lastColor_ = int32_t(platform::GetPixel(CanvasOf(*bitmap), x, y));
    FireInteger(OnColor, lastColor_);
}
