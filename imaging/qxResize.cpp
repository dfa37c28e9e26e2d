/*
 * Stretches the source over the whole of a fresh bitmap and fires it while it is still alive on
 * the stack.
 */
#include "imaging/qxResize.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Stretch.h"

void TQXResize::Resize(TData& data, uint16_t) {
    platform::Bitmap* source = ReadBitmap(data, Bitmap);
    if (!source) return;
    const int32_t height = ReadInteger(data, Height, height_);
    const int32_t width = ReadInteger(data, Width, width_);
    platform::Bitmap result(width, height);
    // A zero or negative size would fire a bitmap without a picture.
    if (result.Empty()) return;
    result.ConvertToDib24();
    // Taken after the conversion, so that the stretch mode and the drawing apply to the 24-bit
    // picture.
    platform::HDC canvas = CanvasOf(result);
    platform::SetStretchBltMode(canvas, platform::COLORONCOLOR);
    // An empty source skips only the drawing; OnResult still fires with a bitmap of the requested
    // size.
    if (!source->Empty()) StretchDrawBitmap(canvas, *source, platform::RECT{0, 0, width, height});
    FireBitmap(OnResult, &result);
}
