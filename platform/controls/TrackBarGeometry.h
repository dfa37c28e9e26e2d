#pragma once
// Where the parts of a track bar lie. Everything is worked out for a
// horizontal bar, "along" being x and "across" y; a vertical bar (TBS_VERT)
// is the same picture transposed (x and y swapped), so its lowest position
// is at the top and ticks "above" (TBS_LEFT) lie on its left.

#include <cstdint>
#include <vector>

#include "platform/controls/TrackBarState.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// Space left at each end of the channel, pixels.
inline constexpr int32_t kTrackBarEndMargin = 8;
// Distance from the client edge to the thumb (and the ticks) across.
inline constexpr int32_t kTrackBarEdgeMargin = 4;
inline constexpr int32_t kTickLength = 3;
inline constexpr int32_t kTickGap = 2;

enum class ThumbPoint : uint8_t { None, Up, Down };  // down: towards the bottom (right) ticks

struct TrackBarGeometry {
    bool vertical = false;
    // In the horizontal frame.
    RECT channel{};
    RECT thumb{};
    ThumbPoint point = ThumbPoint::None;
    int32_t travelStart = 0;   // thumb centre at the lowest position
    int32_t travelLength = 0;  // ... and how far it goes to the highest
    bool ticksAbove = false, ticksBelow = false;
    int32_t tickAboveY = 0, tickBelowY = 0;  // first row of each tick row
    int32_t min = 0, max = 0;

    // The thumb centre for a position, and the nearest position to an
    // along coordinate (clamped into the range).
    int32_t CentreOf(int32_t pos) const;
    int32_t PosAt(int32_t along) const;
    // Rectangles in client coordinates (transposed back for a vertical bar).
    RECT ToClient(const RECT& r) const;
    // A client point in the horizontal frame.
    POINT FromClient(POINT p) const;
};

// The thumb's length across the channel: the fixed one with
// TBS_FIXEDLENGTH, else what the client's width across leaves.
int32_t EffectiveThumbLength(RECT client, uint32_t style, int32_t fixedLength);

TrackBarGeometry LayoutTrackBar(RECT client, uint32_t style, int32_t thumbLength, const TrackBarState& state);

}  // namespace platform
