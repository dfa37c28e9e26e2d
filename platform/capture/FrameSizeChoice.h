#pragma once
// Choosing among the frame sizes a camera offers the one nearest to the
// window that will show it.

#include <optional>
#include <span>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

// The sizes a device offers in one entry: a single size (minimum equal to
// maximum), or every size from the minimum to the maximum in steps along
// each axis, as V4L2 reports them as "discrete", "stepwise" or
// "continuous" (step 1).
struct FrameSizeRange {
    int minWidth = 0;
    int maxWidth = 0;
    int stepWidth = 1;
    int minHeight = 0;
    int maxHeight = 0;
    int stepHeight = 1;

    static FrameSizeRange Discrete(int width, int height) { return {width, width, 1, height, height, 1}; }
};

// The offered size nearest to `wanted`: the smallest squared distance
// between (width, height) pairs; on a tie the larger area (it covers more of
// the window), then the entry listed first. Entries with a non-positive or
// empty range are ignored; nothing when no entry is usable.
std::optional<FrameSize> NearestFrameSize(std::span<const FrameSizeRange> offered, FrameSize wanted);

}  // namespace platform::capture
