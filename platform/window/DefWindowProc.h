#pragma once
// The default window procedure: what a window does with the messages its
// own procedure leaves alone.
//
// It keeps the window text (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH),
// destroys the window on WM_CLOSE, erases the background with the class
// brush (WM_ERASEBKGND), validates on WM_PAINT, draws the frame
// (WM_NCPAINT) and hit-tests it (WM_NCHITTEST), gives the focus back on
// WM_ACTIVATE (to the control that had it when the window was last
// active; else, in a window with Tab navigation, to its first Tab stop, as
// a dialog does; else to the window itself), asks the parent about WM_MOUSEACTIVATE and WM_SETCURSOR and
// passes an unhandled WM_MOUSEWHEEL up to it, keeps the icons
// (WM_SETICON), and carries out the system commands: close, minimise,
// maximise, restore, and moving the window with the mouse (SC_MOVE, which
// returns when the mouse button is released).

#include "platform/window/WindowTypes.h"

namespace platform {

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform
