#include "platform/capture/FrameFit.h"

#include <algorithm>

namespace platform::capture {

namespace {

// The frame pixel shown at offset (dx, dy) of the rectangle, or nothing
// when the frame does not reach there.
bool SourcePixel(const CaptureFrame& frame, const PixelRect& rect, FrameFit fit, int dx, int dy, uint32_t& pixel) {
    if (frame.width <= 0 || frame.height <= 0) {
        return false;
    }
    if (fit == FrameFit::TopLeft) {
        if (dx >= frame.width || dy >= frame.height) {
            return false;
        }
        pixel = frame.At(dx, dy);
        return true;
    }
    // Sample at the centre of each target pixel, so that a reduction by a
    // whole factor picks the middle of each block and edges stay symmetric.
    const int64_t sx = (int64_t{2} * dx + 1) * frame.width / (int64_t{2} * rect.width);
    const int64_t sy = (int64_t{2} * dy + 1) * frame.height / (int64_t{2} * rect.height);
    pixel = frame.At(static_cast<int>(sx), static_cast<int>(sy));
    return true;
}

}  // namespace

void DrawFrame(const CaptureFrame& frame, PixelSurface surface, PixelRect rect, FrameFit fit, uint32_t background) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min<int64_t>(int64_t{rect.x} + rect.width, surface.width);
    const int bottom = std::min<int64_t>(int64_t{rect.y} + rect.height, surface.height);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.stride;
        for (int x = left; x < right; ++x) {
            uint32_t pixel = background;
            SourcePixel(frame, rect, fit, x - rect.x, y - rect.y, pixel);
            row[x] = pixel;
        }
    }
}

CaptureFrame FitFrame(const CaptureFrame& frame, FrameSize size, FrameFit fit, uint32_t background) {
    CaptureFrame fitted;
    if (size.width <= 0 || size.height <= 0) {
        return fitted;
    }
    fitted.Resize(size.width, size.height);
    const PixelSurface surface{fitted.pixels.data(), size.width, size.height, static_cast<size_t>(size.width)};
    DrawFrame(frame, surface, {0, 0, size.width, size.height}, fit, background);
    return fitted;
}

}  // namespace platform::capture
