/*
 * Picks the offered frame size nearest to a wanted one: NearestFrameSize snaps the wanted width
 * and height onto each usable range's grid and keeps the best pair so far, by squared distance and
 * then by area.
 */
#include "platform/capture/FrameSizeChoice.h"

#include <cstdint>

namespace platform::capture {

namespace {

// The value of min + k * step (k >= 0, at most max) nearest to `wanted`;
// halfway cases go to the larger value.
int64_t NearestOnAxis(int64_t min, int64_t max, int64_t step, int64_t wanted) {
    if (step <= 0) {
        step = 1;
    }
    if (wanted <= min) {
        return min;
    }
    // The maximum need not lie on the grid: min 100, max 350 and step 100 give last = 300.
    const int64_t last = min + (max - min) / step * step;
    if (wanted >= last) {
        return last;
    }
    const int64_t below = min + (wanted - min) / step * step;
    // As wanted < last here, below + step never passes last. With min 160, step 16 and wanted 168,
    // below is 160, and 8 * 2 >= 16 rounds up to 176.
    return (wanted - below) * 2 >= step ? below + step : below;
}

bool Usable(const FrameSizeRange& r) {
    return r.minWidth > 0 && r.minHeight > 0 && r.minWidth <= r.maxWidth && r.minHeight <= r.maxHeight;
}

}  // namespace

std::optional<FrameSize> NearestFrameSize(std::span<const FrameSizeRange> offered, FrameSize wanted) {
    std::optional<FrameSize> best;
    int64_t bestDistance = 0;
    int64_t bestArea = 0;
    for (const FrameSizeRange& range : offered) {
        if (!Usable(range)) {
            continue;
        }
        // Each axis adds its own square to the distance, so the nearest value on each gives the
        // nearest pair of the range.
        const int64_t w = NearestOnAxis(range.minWidth, range.maxWidth, range.stepWidth, wanted.width);
        const int64_t h = NearestOnAxis(range.minHeight, range.maxHeight, range.stepHeight, wanted.height);
        const int64_t distance = (w - wanted.width) * (w - wanted.width) + (h - wanted.height) * (h - wanted.height);
        const int64_t area = w * h;
        if (!best || distance < bestDistance || (distance == bestDistance && area > bestArea)) {
            best = FrameSize{static_cast<int>(w), static_cast<int>(h)};
            bestDistance = distance;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace platform::capture
