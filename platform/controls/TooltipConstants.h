#pragma once
// The names and numbers of the tooltip window class (see Tooltip.h for its
// behaviour): class name, styles, messages and notification codes, and the
// types they carry. Included by the class's own units and its users alike.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr const char* kTooltipClass = "tooltips_class32";

// Styles.
inline constexpr uint32_t TTS_ALWAYSTIP = 0x01;
inline constexpr uint32_t TTS_NOPREFIX = 0x02;
inline constexpr uint32_t TTS_BALLOON = 0x40;

// Tool flags.
inline constexpr uint32_t TTF_IDISHWND = 0x0001;
inline constexpr uint32_t TTF_CENTERTIP = 0x0002;
inline constexpr uint32_t TTF_SUBCLASS = 0x0010;
inline constexpr uint32_t TTF_TRACK = 0x0020;
inline constexpr uint32_t TTF_ABSOLUTE = 0x0080;
inline constexpr uint32_t TTF_TRANSPARENT = 0x0100;

// A tool's text supplied on request; not supported here (shows nothing).
inline char* const LPSTR_TEXTCALLBACKA = reinterpret_cast<char*>(intptr_t(-1));

struct TOOLINFOA {
    uint32_t cbSize = sizeof(TOOLINFOA);
    uint32_t uFlags = 0;
    HWND hwnd = 0;      // the window holding the tool
    uintptr_t uId = 0;  // the tool's id; with TTF_IDISHWND a window handle
    RECT rect{};        // the tool's area in hwnd's client coordinates
    void* hinst = nullptr;
    char* lpszText = nullptr;  // Windows-1251, NUL-terminated
    LPARAM lParam = 0;
};

// Messages. Tools are named by (hwnd, uId) of the TOOLINFOA in lParam.
inline constexpr UINT TTM_ACTIVATE = 0x0401;      // wParam: tips on or off
inline constexpr UINT TTM_SETDELAYTIME = 0x0403;  // wParam TTDT_*, lParam ms (-1: default)
inline constexpr UINT TTM_ADDTOOLA = 0x0404;
inline constexpr UINT TTM_DELTOOLA = 0x0405;
inline constexpr UINT TTM_NEWTOOLRECTA = 0x0406;
inline constexpr UINT TTM_RELAYEVENT = 0x0407;  // lParam: const MSG* of a tool's window
inline constexpr UINT TTM_GETTOOLINFOA = 0x0408;
inline constexpr UINT TTM_SETTOOLINFOA = 0x0409;
inline constexpr UINT TTM_GETTEXTA = 0x040B;  // fills lpszText (80 bytes at most)
inline constexpr UINT TTM_UPDATETIPTEXTA = 0x040C;
inline constexpr UINT TTM_GETTOOLCOUNT = 0x040D;
inline constexpr UINT TTM_TRACKACTIVATE = 0x0411;  // wParam on/off, lParam TOOLINFOA*
inline constexpr UINT TTM_TRACKPOSITION = 0x0412;  // lParam: MAKELPARAM(x, y), screen
inline constexpr UINT TTM_GETDELAYTIME = 0x0415;
inline constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;  // lParam: pixels, -1 none
inline constexpr UINT TTM_POP = 0x041C;

inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

}  // namespace platform
