#pragma once
// Formatted text in a rectangle, as the controls draw their captions:
// horizontal alignment, vertical centring of a single line, line breaks and
// word wrapping, tab expansion, the '&' mnemonic prefix, and measuring
// without drawing (DT_CALCRECT). Built on the line drawing of TextOut.

#include <cstdint>
#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

inline constexpr unsigned DT_TOP = 0x00000000;
inline constexpr unsigned DT_LEFT = 0x00000000;
inline constexpr unsigned DT_CENTER = 0x00000001;
inline constexpr unsigned DT_RIGHT = 0x00000002;
inline constexpr unsigned DT_VCENTER = 0x00000004;
inline constexpr unsigned DT_BOTTOM = 0x00000008;
inline constexpr unsigned DT_WORDBREAK = 0x00000010;
inline constexpr unsigned DT_SINGLELINE = 0x00000020;
inline constexpr unsigned DT_EXPANDTABS = 0x00000040;
inline constexpr unsigned DT_NOCLIP = 0x00000100;
inline constexpr unsigned DT_CALCRECT = 0x00000400;
inline constexpr unsigned DT_NOPREFIX = 0x00000800;
inline constexpr unsigned DT_HIDEPREFIX = 0x00100000;

// Draws the text (Windows-1251 bytes) into the rectangle and answers the
// height of the text, 0 on failure. DT_VCENTER and DT_BOTTOM apply to
// DT_SINGLELINE text only. With DT_CALCRECT nothing is drawn: the
// rectangle's right and bottom are set to fit the text (its width kept for
// wrapped text, except that it grows to the widest line).
int DrawTextA(HDC dc, std::string_view text, RECT* rect, unsigned format);
// The same for a length-counted text; a length of -1 means NUL-terminated.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, unsigned format);

}  // namespace platform
