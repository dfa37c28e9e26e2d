#pragma once
// The application window: the hidden top-level window, one per program,
// that owns the forms (and through them every element's window) and
// carries the program's caption, icon and taskbar state. The first form
// element makes it and owns it (qxMainForm.h); the others find it through
// the window system, which knows it by its class.

#include "platform/window/WindowTypes.h"

namespace window {

class TApplicationWindow {
public:
    // Creates the hidden window (a popup, never shown).
    TApplicationWindow();
    // Destroys it, and with it every window it owns.
    ~TApplicationWindow();
    TApplicationWindow(const TApplicationWindow&) = delete;
    TApplicationWindow& operator=(const TApplicationWindow&) = delete;

    platform::HWND Handle() const { return hwnd_; }

    // The program's application window, or 0 while there is none.
    static platform::HWND Find();

private:
    platform::HWND hwnd_ = 0;
};

}  // namespace window
