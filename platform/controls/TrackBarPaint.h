#pragma once
// Drawing of a track bar in the classic look: the background, the sunken
// channel (with the selection range in the highlight colour when enabled),
// the tick marks, the raised thumb (pointed towards the ticks when they are
// on one side only) and the focus rectangle. A vertical bar is drawn as
// the horizontal picture transposed.

#include <cstdint>
#include <vector>

#include "platform/controls/TrackBarGeometry.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

struct TrackBarLook {
    RECT client{};
    const TrackBarGeometry* geometry = nullptr;
    std::vector<int32_t> ticks;   // positions
    bool selectionRange = false;  // TBS_ENABLESELRANGE
    int32_t selStart = 0, selEnd = 0;
    bool thumb = true;  // not TBS_NOTHUMB
    bool focused = false;
    COLORREF background = 0;
    bool transparent = false;
};

void PaintTrackBar(HDC dc, const TrackBarLook& look);

}  // namespace platform
