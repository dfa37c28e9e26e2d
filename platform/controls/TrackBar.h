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

#include <cstdint>

namespace platform {

inline constexpr const char* kTrackBarClass = "msctls_trackbar32";

// Styles.
inline constexpr uint32_t TBS_AUTOTICKS = 0x0001;
inline constexpr uint32_t TBS_VERT = 0x0002;
inline constexpr uint32_t TBS_HORZ = 0x0000;
inline constexpr uint32_t TBS_TOP = 0x0004;
inline constexpr uint32_t TBS_BOTTOM = 0x0000;
inline constexpr uint32_t TBS_LEFT = 0x0004;
inline constexpr uint32_t TBS_RIGHT = 0x0000;
inline constexpr uint32_t TBS_BOTH = 0x0008;
inline constexpr uint32_t TBS_NOTICKS = 0x0010;
inline constexpr uint32_t TBS_ENABLESELRANGE = 0x0020;
inline constexpr uint32_t TBS_FIXEDLENGTH = 0x0040;
inline constexpr uint32_t TBS_NOTHUMB = 0x0080;
inline constexpr uint32_t TBS_TOOLTIPS = 0x0100;

// Messages (WM_USER + n). Setters with a redraw flag take it in wParam.
inline constexpr uint32_t TBM_GETPOS = 0x0400;
inline constexpr uint32_t TBM_GETRANGEMIN = 0x0401;
inline constexpr uint32_t TBM_GETRANGEMAX = 0x0402;
inline constexpr uint32_t TBM_GETTIC = 0x0403;       // wParam: index of an added tick
inline constexpr uint32_t TBM_SETTIC = 0x0404;       // lParam: position strictly inside the range
inline constexpr uint32_t TBM_SETPOS = 0x0405;       // lParam: position, clamped to the range
inline constexpr uint32_t TBM_SETRANGE = 0x0406;     // lParam: MAKELONG(min, max)
inline constexpr uint32_t TBM_SETRANGEMIN = 0x0407;  // lParam
inline constexpr uint32_t TBM_SETRANGEMAX = 0x0408;  // lParam
inline constexpr uint32_t TBM_CLEARTICS = 0x0409;
inline constexpr uint32_t TBM_SETSEL = 0x040A;  // lParam: MAKELONG(start, end)
inline constexpr uint32_t TBM_SETSELSTART = 0x040B;
inline constexpr uint32_t TBM_SETSELEND = 0x040C;
inline constexpr uint32_t TBM_GETNUMTICS = 0x0410;
inline constexpr uint32_t TBM_GETSELSTART = 0x0411;
inline constexpr uint32_t TBM_GETSELEND = 0x0412;
inline constexpr uint32_t TBM_CLEARSEL = 0x0413;
inline constexpr uint32_t TBM_SETTICFREQ = 0x0414;   // wParam
inline constexpr uint32_t TBM_SETPAGESIZE = 0x0415;  // lParam; answers the previous size
inline constexpr uint32_t TBM_GETPAGESIZE = 0x0416;
inline constexpr uint32_t TBM_SETLINESIZE = 0x0417;  // lParam; answers the previous size
inline constexpr uint32_t TBM_GETLINESIZE = 0x0418;
inline constexpr uint32_t TBM_GETTHUMBRECT = 0x0419;  // lParam: RECT*
inline constexpr uint32_t TBM_GETCHANNELRECT = 0x041A;
inline constexpr uint32_t TBM_SETTHUMBLENGTH = 0x041B;  // wParam; TBS_FIXEDLENGTH only
inline constexpr uint32_t TBM_GETTHUMBLENGTH = 0x041C;
inline constexpr uint32_t TBM_SETTOOLTIPS = 0x041D;  // wParam: the tooltip window (0: none)
inline constexpr uint32_t TBM_GETTOOLTIPS = 0x041E;

// Notification codes (low word of WM_HSCROLL / WM_VSCROLL's wParam).
inline constexpr uint16_t TB_LINEUP = 0;
inline constexpr uint16_t TB_LINEDOWN = 1;
inline constexpr uint16_t TB_PAGEUP = 2;
inline constexpr uint16_t TB_PAGEDOWN = 3;
inline constexpr uint16_t TB_THUMBPOSITION = 4;
inline constexpr uint16_t TB_THUMBTRACK = 5;
inline constexpr uint16_t TB_TOP = 6;
inline constexpr uint16_t TB_BOTTOM = 7;
inline constexpr uint16_t TB_ENDTRACK = 8;

bool RegisterTrackBarClass();

}  // namespace platform
