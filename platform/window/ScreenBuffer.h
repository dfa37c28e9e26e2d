#pragma once
// The composed screen: one bitmap the size of the display, and the area of
// it that needs composing again. Windows mark areas dirty as they move,
// show, hide or are invalidated; the compositor (Compositor.h) repaints the
// dirty area and takes it.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

class ScreenBuffer {
public:
    SIZE Size() const { return SIZE{bitmap_.Width(), bitmap_.Height()}; }
    Bitmap& Pixels() { return bitmap_; }
    // A new size; all of it needs composing.
    void Resize(SIZE size);

    // Adds an area (screen coordinates, cut to the screen) to the dirty area.
    void Invalidate(const RECT& area);
    bool Dirty() const { return !IsRectEmpty(dirty_); }
    // The dirty area, which is clean from now on.
    RECT TakeDirty();

private:
    Bitmap bitmap_;
    RECT dirty_{};
};

}  // namespace platform
