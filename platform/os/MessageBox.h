#pragma once
// Modal message boxes with a caption, a text and an OK button. Texts are
// Windows-1251 bytes.

#include <string_view>

#include "platform/window/Handle.h"

namespace platform {

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;
inline constexpr int IDOK = 1;

// Shows the box owned by `owner` (0: no owner) and returns when it is
// dismissed. Until the window system exists the box is written to standard
// error.
int MessageBoxA(HWND owner, std::string_view text, std::string_view caption, unsigned type);

// The application's main window, or 0 while there is none.
HWND ApplicationMainWindow();
void SetApplicationMainWindow(HWND wnd);

}  // namespace platform
