#pragma once
// Moving a window with the mouse (WM_SYSCOMMAND SC_MOVE): a nested message
// loop that follows the pointer while the left button is held, and puts
// the window back where it was on Escape.

#include "platform/window/WindowTypes.h"

namespace platform {

// Runs until the left button is released (returns at once when it is not
// down). `start` is the pointer's screen position when the move began.
void RunMoveLoop(HWND hwnd, POINT start);

}  // namespace platform
