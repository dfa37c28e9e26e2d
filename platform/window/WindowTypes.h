#pragma once
// The value types of window messages, laid out as their Windows namesakes:
// message parameters, results, the window procedure, the message record and
// the record that CreateWindowExA hands to WM_NCCREATE and WM_CREATE, plus
// the helpers that pack and unpack 16-bit halves.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Handle.h"

namespace platform {

using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using ATOM = uint16_t;
using HCURSOR = int32_t;  // cursor handles are plain numbers (see Cursor.h)
using HICON = int32_t;

// A window procedure. Subclassing replaces it with GWLP_WNDPROC and passes
// messages on with CallWindowProcA.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// The procedure of a timer made with a callback (SetTimer's last argument).
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);

// A message as the queue holds it.
struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;  // GetTickCount when it was queued
    POINT pt{};      // cursor position in screen coordinates when it was queued
};

// What WM_NCCREATE and WM_CREATE receive in lParam.
struct CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HWND hwndParent = 0;
    LONG_PTR hMenu = 0;  // the control id of a child window
    int32_t cy = 0;
    int32_t cx = 0;
    int32_t y = 0;
    int32_t x = 0;
    uint32_t style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    uint32_t dwExStyle = 0;
};

// Packing and unpacking of 16-bit halves.
constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return LPARAM(int32_t(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return WPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16)); }
// Signed coordinates out of a mouse message's lParam.
constexpr int32_t GET_X_LPARAM(LPARAM l) { return int16_t(l & 0xFFFF); }
constexpr int32_t GET_Y_LPARAM(LPARAM l) { return int16_t((l >> 16) & 0xFFFF); }
constexpr POINT PointFromLParam(LPARAM l) { return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }
constexpr LPARAM LParamFromPoint(POINT p) { return MAKELPARAM(p.x, p.y); }
// The signed wheel distance of WM_MOUSEWHEEL's wParam.
constexpr int32_t GET_WHEEL_DELTA_WPARAM(WPARAM w) { return int16_t((w >> 16) & 0xFFFF); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM w) { return LOWORD(w); }

}  // namespace platform
