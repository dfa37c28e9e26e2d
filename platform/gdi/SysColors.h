#pragma once
// The system colours of the classic desktop look, fixed: the drawing layer
// has no colour schemes. Colours given as COLORREF with bit 31 set (negative
// as 32-bit signed, such as 0xFF00000F from the window elements) name the
// system colour of their low byte; every drawing function resolves them.

#include "platform/gdi/GdiTypes.h"

namespace platform {

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;

// How many indices the palette has (0 to kSysColorCount - 1).
inline constexpr int kSysColorCount = 31;

// The colour of a system colour index; 0 (black) for an index without one.
COLORREF GetSysColor(int index);

// True when the value names a system colour (bit 31 set).
constexpr bool IsSysColorRef(COLORREF color) { return (color & 0x80000000u) != 0; }
// The value that names system colour `index`, as the window elements write
// it: 0xFF000000 plus the index (SysColorRef(COLOR_BTNFACE) is 0xFF00000F).
constexpr COLORREF SysColorRef(int index) { return 0xFF000000u | COLORREF(index); }
// The plain colour a value stands for: a system colour resolved by its low
// byte, any other value with its top byte dropped.
COLORREF ResolveColor(COLORREF color);
// The same as a bitmap pixel (0x00RRGGBB).
inline uint32_t ColorToPixel(COLORREF color) { return ToPixel(ResolveColor(color)); }

}  // namespace platform
