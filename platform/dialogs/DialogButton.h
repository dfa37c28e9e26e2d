#pragma once
// The push button of our own dialogs (the message box's OK): a raised
// button face with a centred caption that looks pressed while the left
// button is held on it, and a dotted focus rectangle while it has the
// focus. A click (release over the button), Space, Enter or Escape sends
// the parent WM_COMMAND with the button's id and BN_CLICKED.

#include "platform/window/WindowTypes.h"

namespace platform::dialogs {

inline constexpr WORD BN_CLICKED = 0;
inline constexpr const char* kDialogButtonClass = "VvDialogButton";

// Registers the class once; later calls do nothing.
void RegisterDialogButtonClass();

}  // namespace platform::dialogs
