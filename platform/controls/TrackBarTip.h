#pragma once
// The position tip of a track bar with TBS_TOOLTIPS: a tracking tooltip
// that shows the position beside the thumb while it is dragged.

#include <cstdint>

#include "platform/controls/TrackBarGeometry.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// A tooltip owned by the track bar's top-level window, with one tracking
// tool; 0 when it cannot be made.
HWND CreateTrackBarTip(HWND bar);
// Shows `pos` above the thumb (left of it on a vertical bar).
void ShowTrackBarTip(HWND bar, HWND tip, const TrackBarGeometry& g, int32_t pos);
void HideTrackBarTip(HWND bar, HWND tip);

}  // namespace platform
