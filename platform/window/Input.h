#pragma once
// Input routing: the display backend reports what the mouse and keyboard
// did, at screen coordinates, and the window system turns it into queued
// messages for the window concerned.
//
// Mouse messages go to the window holding the capture, else to the window
// under the pointer (WindowFromPoint): WM_MOUSEMOVE and the button
// messages in client coordinates over the client area, their WM_NC* forms
// with screen coordinates over the frame. WM_SETCURSOR is sent before each
// of them. A press on a window of an inactive top-level window asks
// WM_MOUSEACTIVATE and activates it (WA_CLICKACTIVE). A second press of the
// same button within the double-click time and box, on a window whose
// class has CS_DBLCLKS, comes as WM_*BUTTONDBLCLK. Input to a disabled
// top-level window (one under a modal box) is dropped.
//
// The wheel goes where the pointer is, as the other mouse messages do: to
// the window holding the capture, else to the window under the pointer,
// whichever window has the focus, with the distance in the high word of
// wParam and the pointer's screen coordinates in lParam; DefWindowProcA
// passes it up to the parents until one handles it.
//
// Keys go to the focus window, or to the active window when no window has
// the focus: WM_KEYDOWN and WM_KEYUP with the virtual-key code; typed
// characters (Windows-1251 bytes) come as WM_CHAR. Enter, Tab, Backspace and
// Escape, and Ctrl with a letter, also produce their control character
// (WM_CHAR 13, 9, 8, 27, 1-26) right after their WM_KEYDOWN.

#include <cstdint>

#include "platform/window/WindowTypes.h"

namespace platform {

enum class MouseButton { Left, Right, Middle };

void InputMouseMove(POINT screen);
void InputMouseButton(MouseButton button, bool down, POINT screen);
// `delta` in WHEEL_DELTA units per notch; positive away from the user.
void InputMouseWheel(int delta, POINT screen);
void InputKey(uint32_t vk, bool down);
void InputChar(unsigned char byte);

// The state of a key as the input reported so far left it: bit 15 set
// while it is down, bit 0 toggled (Caps Lock). Buttons are VK_LBUTTON,
// VK_RBUTTON, VK_MBUTTON.
int16_t GetKeyState(int vk);
int16_t GetAsyncKeyState(int vk);
bool GetCursorPos(POINT* point);
// The key-state word of mouse messages (MK_*) for the current state.
WPARAM CurrentMouseKeyState();

// WM_MOUSELEAVE tracking. TME_LEAVE asks for one WM_MOUSELEAVE when the
// pointer next leaves the window (at once when it is not over it now).
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = 0;
    DWORD dwHoverTime = 0;
};
bool TrackMouseEvent(TRACKMOUSEEVENT* track);

}  // namespace platform
