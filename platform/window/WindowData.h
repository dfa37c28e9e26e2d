#pragma once
// What a window carries besides its place: the values behind
// GetWindowLongPtrA (procedure, styles, id, user data, owner and the
// class's extra bytes), its text, named properties, and the layered
// window alpha.
//
// Subclassing: SetWindowLongPtrA(hwnd, GWLP_WNDPROC, new) installs a new
// procedure in front and returns the previous one, to which the new
// procedure passes the messages it does not handle with CallWindowProcA.

#include <string>
#include <string_view>

#include "platform/window/WindowTypes.h"

namespace platform {

// 0 for a window that does not exist or an index it does not have.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
// Returns the previous value. Style changes take effect at once (the client
// area follows the frame bits); send SetWindowPos with SWP_FRAMECHANGED for
// a WM_SIZE with the new client size.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// Passes a message to a procedure obtained from GWLP_WNDPROC; 0 for none.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The window text through WM_SETTEXT / WM_GETTEXT, so controls that keep
// their own text answer for it. Texts are Windows-1251.
bool SetWindowTextA(HWND hwnd, std::string_view text);
// Copies at most size - 1 bytes and a terminating NUL; returns the length.
int GetWindowTextA(HWND hwnd, char* buffer, int size);
int GetWindowTextLengthA(HWND hwnd);
// The whole text as a string.
std::string GetWindowTextString(HWND hwnd);

// Named values attached to a window (SetPropA); 0 for a missing name.
bool SetPropA(HWND hwnd, std::string_view name, LONG_PTR value);
LONG_PTR GetPropA(HWND hwnd, std::string_view name);
LONG_PTR RemovePropA(HWND hwnd, std::string_view name);

// Layered windows (WS_EX_LAYERED): the compositor blends the window over
// what lies below with `alpha` (255 opaque).
inline constexpr DWORD LWA_COLORKEY = 0x1;
inline constexpr DWORD LWA_ALPHA = 0x2;
bool SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
bool GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

}  // namespace platform
