/*
 * Delivers messages straight to a window procedure or through the queue. Window records are looked
 * up on the GUI thread only, so a send from elsewhere is run over there.
 */
#include "platform/window/SendMessage.h"

#include "platform/os/Time.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/WindowState.h"

namespace platform {

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowState& state = Wstate();
    if (!state.OnGuiThread()) {
        LRESULT result = 0;
        RunOnGuiThread([&] { result = SendMessageA(hwnd, msg, wParam, lParam); });
        return result;
    }
    Window* w = state.Find(hwnd);
    if (!w || !w->proc) return 0;
    // Read out first, since the procedure may destroy its own window.
    const WNDPROC proc = w->proc;
    return proc(hwnd, msg, wParam, lParam);
}

bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowState& state = Wstate();
    MSG m{hwnd, msg, wParam, lParam, GetTickCount(), POINT{}};
    // Other threads skip the window check, so their post returns true even for a stale handle, and
    // its pointer position stays zero.
    if (state.OnGuiThread()) {
        if (hwnd != 0 && !state.Find(hwnd)) return false;
        m.pt = state.Input().pointer;
    }
    state.Queue().Post(m);
    return true;
}

void PostQuitMessage(int exitCode) { Wstate().Queue().PostQuit(exitCode); }

}  // namespace platform
