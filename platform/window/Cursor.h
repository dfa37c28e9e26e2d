#pragma once
// Mouse cursors. The system cursors are numbered by their IDC_* values and
// a cursor handle is that number; the backend shows the shape it stands
// for. DefWindowProcA answers WM_SETCURSOR with the class cursor in the
// client area (after asking the parent) and the arrow elsewhere.

#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr HCURSOR IDC_ARROW = 32512;
inline constexpr HCURSOR IDC_IBEAM = 32513;
inline constexpr HCURSOR IDC_WAIT = 32514;
inline constexpr HCURSOR IDC_CROSS = 32515;
inline constexpr HCURSOR IDC_UPARROW = 32516;
inline constexpr HCURSOR IDC_SIZENWSE = 32642;
inline constexpr HCURSOR IDC_SIZENESW = 32643;
inline constexpr HCURSOR IDC_SIZEWE = 32644;
inline constexpr HCURSOR IDC_SIZENS = 32645;
inline constexpr HCURSOR IDC_SIZEALL = 32646;
inline constexpr HCURSOR IDC_NO = 32648;
inline constexpr HCURSOR IDC_HAND = 32649;
inline constexpr HCURSOR IDC_APPSTARTING = 32650;
inline constexpr HCURSOR IDC_HELP = 32651;

// A system cursor (module 0 and an IDC_* value); 0 for an unknown one.
HCURSOR LoadCursorA(int module, HCURSOR id);
// Makes `cursor` the current cursor (0 hides it); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

}  // namespace platform
