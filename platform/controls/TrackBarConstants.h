#pragma once
// The names and numbers of the track bar window class (see TrackBar.h for its
// behaviour): class name, styles, messages and notification codes, and the
// types they carry. Included by the class's own units and its users alike.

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

}  // namespace platform
