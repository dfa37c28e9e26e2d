#pragma once
// The keyboard and mouse handling of the edit box: WM_KEYDOWN, WM_CHAR and
// the left mouse button (Edit.cpp routes them here).

#include "platform/controls/EditWindow.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Answers true when the key was the box's (the message is then handled).
bool EditKeyDown(HWND hwnd, EditWindow& e, WPARAM key);
void EditChar(HWND hwnd, EditWindow& e, unsigned char ch);
void EditMouse(HWND hwnd, EditWindow& e, UINT msg, LPARAM lParam);

}  // namespace platform
