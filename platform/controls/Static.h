#pragma once
// The "STATIC" window class: a text in the classic look.
//
// SS_LEFT, SS_CENTER and SS_RIGHT wrap the text at word boundaries to the
// control's width; SS_LEFTNOWORDWRAP and SS_SIMPLE (the types with the
// no-wrap bits 0x0C) keep each line whole. SS_CENTERIMAGE centres a single
// line vertically; SS_NOPREFIX shows '&' as it is.
//
// Without SS_NOTIFY the control is transparent to the mouse (it answers
// WM_NCHITTEST with HTTRANSPARENT, so the mouse goes to the window below).
// With it, a press of the left button sends STN_CLICKED, a double click
// STN_DBLCLK, and the pointer arriving over the control and leaving it
// send STN_MOUSEENTER and STN_MOUSELEAVE, all through WM_COMMAND.
//
// Colours: WM_CTLCOLORSTATIC (see ControlSupport.h); a hollow brush from
// the parent, or the extended style WS_EX_TRANSPARENT, leaves the
// background alone, so the parent shows through around the text.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr const char* kStaticClass = "STATIC";

// Styles.
inline constexpr uint32_t SS_LEFT = 0x0000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_RIGHT = 0x0002;
inline constexpr uint32_t SS_SIMPLE = 0x000B;
inline constexpr uint32_t SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr uint32_t SS_TYPEMASK = 0x001F;
inline constexpr uint32_t SS_NOPREFIX = 0x0080;
inline constexpr uint32_t SS_NOTIFY = 0x0100;
inline constexpr uint32_t SS_CENTERIMAGE = 0x0200;

// Notifications (WM_COMMAND, high word of wParam). The mouse enter and
// leave codes are this platform's own.
inline constexpr uint16_t STN_CLICKED = 0;
inline constexpr uint16_t STN_DBLCLK = 1;
inline constexpr uint16_t STN_ENABLE = 2;
inline constexpr uint16_t STN_DISABLE = 3;
inline constexpr uint16_t STN_MOUSEENTER = 0x7F00;
inline constexpr uint16_t STN_MOUSELEAVE = 0x7F01;

bool RegisterStaticClass();

// The size of the control's text in its font, on one line per line break
// (no wrapping): what a label sizes itself to. False for a window that is
// not a static control.
bool MeasureStaticText(HWND hwnd, SIZE* size);

}  // namespace platform
