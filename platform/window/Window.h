#pragma once
// The record behind a window handle, kept by the window system. Code
// outside platform/window reaches windows only through their handles and
// the window functions; the record is for the window system and the
// compositor.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/WindowTypes.h"

namespace platform {

struct WindowClass;

struct Window {
    HWND handle = 0;
    uint64_t serial = 0;         // creation order, oldest first
    HWND parent = 0;             // 0 for a top-level window
    HWND owner = 0;              // top-level windows: the window that owns this one
    std::vector<HWND> children;  // bottom of the Z order first
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;  // the current procedure (subclassing replaces it)

    RECT rect{};        // in the parent's client coordinates; screen for top-levels
    RECT normalRect{};  // the rectangle to restore after minimise or maximise
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::string text;                                    // Windows-1251
    LONG_PTR id = 0;                                     // GWLP_ID: the control id of a child window
    LONG_PTR userData = 0;                               // GWLP_USERDATA
    std::vector<unsigned char> extra;                    // the class's cbWndExtra bytes
    std::map<std::string, LONG_PTR, std::less<>> props;  // SetPropA
    HICON iconBig = 0;
    HICON iconSmall = 0;

    int tabPosition = 0;         // place in the Tab order among its siblings
    bool tabNavigation = false;  // top-level windows: Tab moves the focus between controls
    HWND lastFocus = 0;          // top-level windows: focus to give back on activation

    bool destroying = false;  // DestroyWindow has begun
    bool trackLeave = false;  // TrackMouseEvent(TME_LEAVE) is armed
    uint8_t alpha = 255;      // layered windows: SetLayeredWindowAttributes
    // The part of the client area (client coordinates) that the window's
    // painting covers whatever lies beneath it; empty where none is known.
    RECT opaque{};

    bool Visible() const;
    bool Enabled() const;
    bool IsChild() const { return parent != 0; }
};

}  // namespace platform
