/*
 * Drags a window by running a nested message loop that holds the mouse capture. Each pointer
 * message places the window anew from its starting rectangle, and the loop ends on button release,
 * Escape, quit, loss of capture or destruction of the window.
 */
#include "platform/window/MoveLoop.h"

#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

// The offset is taken from the start of the drag, not from the last step, so nothing adds up: left
// 100, pointer from 250 to 270, gives 120. Being a difference, it fits parent coordinates as well.
void MoveTo(HWND hwnd, const RECT& from, POINT start, POINT now) {
    SetWindowPos(hwnd, 0, from.left + now.x - start.x, from.top + now.y - start.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RunMoveLoop(HWND hwnd, POINT start) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    // Copied now, because handlers run below may destroy the window and its record.
    const RECT from = w->rect;  // in the parent's client coordinates
    // (0, 0) counts as no position given.
    if (start.x == 0 && start.y == 0) start = Wstate().Input().pointer;
    SetCapture(hwnd);
    SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    MSG msg;
    bool running = true;
    while (running && IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!GetMessageA(&msg, 0, 0, 0)) {
            PostQuitMessage(int(msg.wParam));  // the outer loop must see it too
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: MoveTo(hwnd, from, start, msg.pt); break;
        case WM_LBUTTONUP:
            MoveTo(hwnd, from, start, msg.pt);
            running = false;
            break;
        // Key presses are not dispatched during the drag; only Escape has an effect.
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                MoveTo(hwnd, from, start, start);
                running = false;
            }
            break;
        default: TranslateAndDispatch(msg); break;
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform
