#pragma once
// platform/dialogs — the standard dialogs: the modal message box.
//
// Modal message boxes with a caption, a text, an OK button and, with
// MB_ICONINFORMATION, the information icon (the dialog
// is platform/dialogs/MessageBoxDialog). Texts are Windows-1251 bytes.

#include <string_view>

#include "platform/window/Handle.h"
#include "platform/window/Messages.h"

namespace platform {

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;  // the information icon left of the text
inline constexpr unsigned MB_ICONMASK = 0x00F0;

// Shows the box owned by `owner` (0: no owner), disabling the owner, and
// returns IDOK when it is dismissed. Called from another thread, the box
// is shown by the GUI thread while the caller waits. On a display that
// nobody attends (the headless display without an idle hook) there is no
// one to press OK: the box is written to standard error as
// "caption: text" and answers IDOK at once.
int MessageBoxA(HWND owner, std::string_view text, std::string_view caption, unsigned type);

}  // namespace platform
