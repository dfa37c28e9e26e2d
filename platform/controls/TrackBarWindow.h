#pragma once
// The record behind a track bar's handle and what its message handlers
// share: its geometry now, and the scroll notifications to the parent
// (TrackBar.cpp, TrackBarInput.cpp).

#include <cstdint>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/TrackBarGeometry.h"
#include "platform/controls/TrackBarState.h"
#include "platform/window/WindowTypes.h"

namespace platform {

enum class TrackMode : uint8_t { Idle, Dragging, Paging };

struct TrackBarWindow {
    ControlLookBase look;
    TrackBarState state;
    int32_t fixedThumbLength = 0;  // TBM_SETTHUMBLENGTH
    bool focused = false;
    TrackMode mode = TrackMode::Idle;
    int32_t dragOffset = 0;  // pointer minus thumb centre, along
    uint16_t pageCode = 0;   // TB_PAGEUP or TB_PAGEDOWN while paging
    POINT pointer{};         // last pointer position, horizontal frame
    HWND tip = 0;            // TBS_TOOLTIPS: the position tip while dragging
    bool ownsTip = false;    // made by the track bar, destroyed with it
    int32_t wheelRest = 0;   // wheel distance short of a whole notch
};

uint32_t TrackBarStyle(HWND hwnd);
TrackBarGeometry GeometryOf(HWND hwnd, const TrackBarWindow& t);

// WM_HSCROLL or WM_VSCROLL to the parent; the position travels with the
// thumb codes. Uses only the handle, so it is safe to call when an earlier
// notification made the parent destroy the track bar.
void NotifyScroll(HWND hwnd, uint16_t code, int32_t pos);

// Moves to `pos`; when that changes the position, repaints and sends
// `code`. Answers whether it moved.
bool MoveAndNotify(HWND hwnd, TrackBarWindow& t, int32_t pos, uint16_t code);

}  // namespace platform
