#pragma once
// What SDL offers no call for on an X11 desktop, written as the window's
// properties for the window manager: the icon at every size it comes in
// (_NET_WM_ICON; SDL_SetWindowIcon gives one size), and which frame
// buttons and functions the window has (_MOTIF_WM_HINTS), so a box without
// minimise and maximise boxes gets a frame without those buttons.
//
// On any other video driver (Wayland, the dummy driver of the tests) each
// call does nothing and answers false.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace platform {

// Sets the window's icon to all `pictures` (32-bit pixels, alpha opaque).
bool SetX11Icon(SDL_Window* window, const std::vector<const Bitmap*>& pictures);

// The functions and buttons of the window manager's frame around a framed
// window: moving and closing always; resizing, minimising and maximising
// as given. A dialog is also marked as one (_NET_WM_WINDOW_TYPE_DIALOG).
// Call before the window is first shown.
struct FrameFunctions {
    bool resize = false;
    bool minimize = false;
    bool maximize = false;
    bool dialog = false;
};
bool SetX11FrameFunctions(SDL_Window* window, FrameFunctions functions);

// The X display's resource string (RESOURCE_MANAGER, what xrdb loaded:
// Xft.dpi among others); empty without an X display.
std::string X11Resources();

// The descriptor of the X display connection behind `window`, which turns
// readable when the display sends something; -1 when the window is not on
// an X display.
int X11ConnectionFd(SDL_Window* window);

// The window's title bar and borders as the window manager reports them
// (_NET_FRAME_EXTENTS): left, top, right, bottom. Zero while it has not
// said or when there is no frame.
RECT NativeFrameExtents(SDL_Window* window);

}  // namespace platform
