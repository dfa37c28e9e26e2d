/*
 * Gathers dirty areas into one bounding rectangle, kept within the bitmap.
 */
#include "platform/window/ScreenBuffer.h"

#include <algorithm>

namespace platform {

namespace {
// An empty rectangle must not count: merging {0, 0, 0, 0} with {50, 50, 60, 60} by corners would
// stretch the area to the origin.
RECT Union(const RECT& a, const RECT& b) {
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
}  // namespace

void ScreenBuffer::Resize(SIZE size) {
    bitmap_.Reset(size.cx, size.cy);
    dirty_ = bitmap_.Bounds();
}

void ScreenBuffer::Invalidate(const RECT& area) { dirty_ = Intersect(Union(dirty_, area), bitmap_.Bounds()); }

RECT ScreenBuffer::TakeDirty() {
    const RECT taken = dirty_;
    dirty_ = RECT{};
    return taken;
}

}  // namespace platform
