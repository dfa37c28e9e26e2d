/*
 * Tests frame sizes against the limits and sizes pixel buffers; Resize does not apply the limits
 * itself.
 */
#include "platform/capture/CaptureSource.h"

namespace platform::capture {

bool IsAcceptableFrameSize(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
        return false;
    }
    // With both sides bounded above, the product cannot overflow; 16384 x 1024 just passes.
    return width * height <= kMaxFramePixels;
}

void CaptureFrame::Resize(int w, int h) {
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
}

}  // namespace platform::capture
