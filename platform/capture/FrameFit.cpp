#include "platform/capture/FrameFit.h"

#include <algorithm>
#include <vector>

namespace platform::capture {

namespace {

// The frame coordinate shown at offset `d` of a target span `span` long,
// along a frame side `side` long, or -1 when the frame does not reach there.
// Stretched, each target pixel samples at its centre, so that a reduction by
// a whole factor picks the middle of each block and edges stay symmetric.
int SourceCoordinate(FrameFit fit, int d, int side, int span) {
    if (fit == FrameFit::TopLeft) return d < side ? d : -1;
    return static_cast<int>((int64_t{2} * d + 1) * side / (int64_t{2} * span));
}

}  // namespace

void DrawFrame(const CaptureFrame& frame, PixelSurface surface, PixelRect rect, FrameFit fit, uint32_t background) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min<int64_t>(int64_t{rect.x} + rect.width, surface.width);
    const int bottom = std::min<int64_t>(int64_t{rect.y} + rect.height, surface.height);
    if (left >= right || top >= bottom) return;
    const bool empty = frame.width <= 0 || frame.height <= 0;
    // The frame column of each target column, worked out once per picture.
    std::vector<int> columns(static_cast<size_t>(right - left), -1);
    if (!empty)
        for (int x = left; x < right; ++x)
            columns[static_cast<size_t>(x - left)] = SourceCoordinate(fit, x - rect.x, frame.width, rect.width);
    // A picture shown at its own size takes a run of each frame row whole.
    bool run = !empty && columns.front() >= 0;
    for (size_t i = 1; run && i < columns.size(); ++i) run = columns[i] == columns[i - 1] + 1;
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.stride + left;
        const int sy = empty ? -1 : SourceCoordinate(fit, y - rect.y, frame.height, rect.height);
        if (sy < 0) {
            std::fill(row, row + (right - left), background);
            continue;
        }
        const uint32_t* from = frame.pixels.data() + static_cast<size_t>(sy) * frame.width;
        if (run) std::copy(from + columns.front(), from + columns.front() + columns.size(), row);
        else
            for (size_t i = 0; i < columns.size(); ++i) row[i] = columns[i] < 0 ? background : from[columns[i]];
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
