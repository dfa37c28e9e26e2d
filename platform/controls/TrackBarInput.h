#pragma once
// The mouse, keyboard and timer handling of the track bar (TrackBar.cpp
// routes them here).

#include "platform/controls/TrackBarWindow.h"
#include "platform/window/WindowTypes.h"

namespace platform {

void TrackBarMouse(HWND hwnd, TrackBarWindow& t, UINT msg, LPARAM lParam);
// The page repeat while the button is held on the channel.
void TrackBarTimer(HWND hwnd, TrackBarWindow& t, uintptr_t id);
// True when the key is one of the track bar's.
bool TrackBarKey(HWND hwnd, TrackBarWindow& t, UINT msg, WPARAM key);
// WM_MOUSEWHEEL: whole notches move the position (see TrackBar.h).
void TrackBarWheel(HWND hwnd, TrackBarWindow& t, WPARAM wParam);

}  // namespace platform
