/*
 * Computes where the channel, thumb and tick rows lie, and converts between positions and pixels.
 * LayoutTrackBar transposes a vertical client first and works in the horizontal frame throughout;
 * ToClient and FromClient cross that border for callers. CentreOf and PosAt are inverses up to
 * rounding and depend on the range and travel fields that the layout fills in.
 */
#include "platform/controls/TrackBarGeometry.h"

#include <algorithm>

#include "platform/controls/TrackBarConstants.h"

namespace platform {

namespace {

RECT Transpose(const RECT& r) { return RECT{r.top, r.left, r.bottom, r.right}; }

// Rounds to the nearest whole number, halves away from zero: 7/2 gives 4 and -7/2 gives -4. Plain
// division would cut towards zero.
int32_t RoundDiv(int64_t num, int64_t den) {
    if (den == 0) return 0;
    if ((num < 0) != (den < 0)) return int32_t((num - den / 2) / den);
    return int32_t((num + den / 2) / den);
}

// The ticks' sides and the thumb's point from the style.
void PlaceTicks(TrackBarGeometry& g, uint32_t style) {
    if (style & TBS_NOTICKS) return;
    g.ticksAbove = (style & (TBS_TOP | TBS_BOTH)) != 0;
    g.ticksBelow = (style & TBS_BOTH) || !(style & TBS_TOP);
    // The thumb is pointed only when ticks lie on exactly one side.
    if (g.ticksAbove != g.ticksBelow) g.point = g.ticksBelow ? ThumbPoint::Down : ThumbPoint::Up;
}

}  // namespace

int32_t TrackBarGeometry::CentreOf(int32_t pos) const {
    // An empty range has no span to divide by; the thumb rests at the start.
    if (max <= min) return travelStart;
    return travelStart + RoundDiv((int64_t(pos) - min) * travelLength, int64_t(max) - min);
}

int32_t TrackBarGeometry::PosAt(int32_t along) const {
    if (max <= min || travelLength <= 0) return min;
    const int64_t span = int64_t(max) - min;
    const int64_t pos = min + int64_t(RoundDiv(int64_t(along - travelStart) * span, travelLength));
    return int32_t(std::clamp<int64_t>(pos, min, max));
}

RECT TrackBarGeometry::ToClient(const RECT& r) const { return vertical ? Transpose(r) : r; }

POINT TrackBarGeometry::FromClient(POINT p) const { return vertical ? POINT{p.y, p.x} : p; }

int32_t EffectiveThumbLength(RECT client, uint32_t style, int32_t fixedLength) {
    const int32_t across = (style & TBS_VERT) ? Width(client) : Height(client);
    if ((style & TBS_FIXEDLENGTH) && fixedLength > 0) return fixedLength;
    // For example, a client 30 pixels across leaves 30 - 8 - 3 - 2 = 17.
    return std::clamp(across - 2 * kTrackBarEdgeMargin - kTickLength - kTickGap, 8, 20);
}

TrackBarGeometry LayoutTrackBar(RECT client, uint32_t style, int32_t thumbLength, const TrackBarState& state) {
    TrackBarGeometry g;
    g.vertical = (style & TBS_VERT) != 0;
    const RECT frame = g.vertical ? Transpose(client) : client;
    g.min = state.Min();
    g.max = state.Max();
    PlaceTicks(g, style);

    const int32_t thumbWidth = thumbLength / 2 + 1;
    const int32_t tip = g.point == ThumbPoint::None ? 0 : thumbWidth / 2;
    const int32_t thumbTop = frame.top + kTrackBarEdgeMargin + (g.ticksAbove ? kTickLength + kTickGap : 0);
    g.tickAboveY = thumbTop - kTickGap - kTickLength;
    g.tickBelowY = thumbTop + thumbLength + kTickGap;

    // The channel runs under the middle of the thumb's body.
    const int32_t bodyTop = thumbTop + (g.point == ThumbPoint::Up ? tip : 0);
    // Centres the channel on the body without the tip: length 20 gives width 11 and tip 5, so a
    // downward thumb at 4 has its middle at 4 + 15 / 2 = 11.
    const int32_t middle = bodyTop + (thumbLength - tip) / 2;
    const int32_t half = (style & TBS_ENABLESELRANGE) ? 3 : 2;
    const int32_t start = frame.left + kTrackBarEndMargin;
    g.channel = RECT{start, middle - half, std::max(start, frame.right - kTrackBarEndMargin), middle + half};

    // Insetting by half a thumb keeps it within the channel. With a channel from 8 to 208 and
    // width 11, centres run from 13 to 202, and the last thumb ends at 208.
    g.travelStart = g.channel.left + thumbWidth / 2;
    g.travelLength = std::max(0, Width(g.channel) - thumbWidth);
    // CentreOf reads the range and travel fields, so they must be set by now.
    const int32_t left = g.CentreOf(state.Pos()) - thumbWidth / 2;
    g.thumb = RECT{left, thumbTop, left + thumbWidth, thumbTop + thumbLength};
    return g;
}

}  // namespace platform
