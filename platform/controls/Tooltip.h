#pragma once
// The "tooltips_class32" window class: a small popup that shows a tool's
// text after the mouse has rested on the tool, and hides when the mouse
// leaves it, is pressed, or after a while.
//
// A tool is an area of a window: with TTF_IDISHWND the whole client area
// of the window whose handle is in uId, else `rect` in the client
// coordinates of `hwnd`. The tooltip learns where the mouse is from the
// tools' mouse messages: with TTF_SUBCLASS it watches them itself (it
// subclasses the tool's window and relays its mouse messages; other
// subclasses stacked later stay intact), otherwise the owner relays them
// with TTM_RELAYEVENT.
//
// Each mouse move over a tool restarts the initial delay (500 ms,
// TTM_SETDELAYTIME with TTDT_INITIAL); when it runs out with the mouse
// still there, the tip shows below the pointer, for the auto-pop time
// (5000 ms). Without TTS_ALWAYSTIP tips show only while the tool's
// top-level window is active. TTS_BALLOON draws a rounded balloon whose
// stem points at the pointer; pixels outside the balloon are left to what
// lies below. The popup never takes activation or mouse input.
//
// Tracking tools (TTF_TRACK) show where TTM_TRACKPOSITION puts them (a
// screen point) while TTM_TRACKACTIVATE has them on, whatever the mouse
// does.

#include "platform/controls/TooltipConstants.h"

namespace platform {

bool RegisterTooltipClass();

}  // namespace platform
