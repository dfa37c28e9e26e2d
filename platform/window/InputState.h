#pragma once
// What the window system remembers about the keyboard and the mouse
// between input events: which keys and buttons are down, where the pointer
// is, the window under it (for WM_MOUSELEAVE), the last press (for double
// clicks) and the current cursor.

#include <array>
#include <cstdint>

#include "platform/window/WindowTypes.h"

namespace platform {

struct InputState {
    std::array<bool, 256> down{};     // by virtual-key code (buttons included)
    std::array<bool, 256> toggled{};  // Caps Lock and the like
    POINT pointer{};                  // screen coordinates
    HWND hover = 0;                   // the window the pointer is over
    // The last button press, for telling a double click.
    HWND lastPressWindow = 0;
    UINT lastPressMessage = 0;
    uint32_t lastPressTime = 0;
    POINT lastPressPoint{};
    bool swallowTabChar = false;  // the Tab that moved the focus also typed '\t'
    HCURSOR cursor = 0;

    void Clear() { *this = InputState{}; }
};

}  // namespace platform
