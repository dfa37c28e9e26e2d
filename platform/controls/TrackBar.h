#pragma once
// The "msctls_trackbar32" window class: a track bar in the classic look,
// a thumb sliding along a channel between a lowest and a highest position,
// with tick marks.
//
// The user moves it by dragging the thumb (TB_THUMBTRACK for every change
// of position while dragging, TB_THUMBPOSITION at the release), by
// pressing the left button on the channel beside the thumb (TB_PAGEUP or
// TB_PAGEDOWN, repeated while the button is held until the thumb reaches
// the pointer), and, when it has the focus, with the arrow keys
// (TB_LINEUP / TB_LINEDOWN), Page Up / Page Down (TB_PAGEUP /
// TB_PAGEDOWN), Home (TB_TOP) and End (TB_BOTTOM); a key that does not
// change the position sends nothing. Every sequence ends with TB_ENDTRACK:
// at the release of the mouse button, or of the key. Left and Up lower the
// position, Right and Down raise it; the lowest position is at the left
// (top) end.
//
// The mouse wheel (WM_MOUSEWHEEL, which reaches the track bar when the
// pointer is over it, whichever window has the focus) moves the line size times the wheel scroll lines per notch:
// a turn away from the user lowers the position (TB_LINEUP), a turn
// towards the user raises it (TB_LINEDOWN), each followed by TB_ENDTRACK,
// as a key press and its release; a turn that changes nothing sends
// nothing. Parts of a notch add up until they make a whole one.
//
// Notifications go to the parent as WM_HSCROLL (WM_VSCROLL with
// TBS_VERT): the code in the low word of wParam, the position in the high
// word for TB_THUMBTRACK and TB_THUMBPOSITION, the track bar's handle in
// lParam. Positions set by messages notify nothing.
//
// With TBS_TOOLTIPS the track bar makes a tooltip (TBM_GETTOOLTIPS) that
// shows the position above the thumb (left of it when vertical) while the
// thumb is dragged.
//
// Colours: WM_CTLCOLORSTATIC for the background (see ControlSupport.h).

#include "platform/controls/TrackBarConstants.h"

namespace platform {

bool RegisterTrackBarClass();

}  // namespace platform
