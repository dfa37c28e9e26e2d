/*
 * Implements a push button window class whose pressed look lives in the window's user data. Mouse
 * messages set that look through SetPressed, which asks for a repaint, and Paint draws from it and
 * from the current focus. Capture marks a press in progress, and both mouse and keyboard end in
 * Click, which notifies the parent.
 */
#include "platform/dialogs/DialogButton.h"

#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/DrawText.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace platform::dialogs {

namespace {

// GWLP_USERDATA holds the pressed look: 1 while held down over the button.
bool Pressed(HWND hwnd) { return GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0; }

void SetPressed(HWND hwnd, bool pressed) {
    // Mouse moves during a press call this repeatedly; an unchanged look causes no repaint.
    if (Pressed(hwnd) == pressed) return;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, pressed ? 1 : 0);
    InvalidateRect(hwnd, nullptr, true);
}

void Click(HWND hwnd) {
    const LONG_PTR id = GetWindowLongPtrA(hwnd, GWLP_ID);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), LPARAM(hwnd));
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool pressed = Pressed(hwnd);
    const bool focused = GetFocus() == hwnd;
    if (focused) {  // the default button's black outline
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Moves inwards by the outline's one pixel, so the raised edge does not paint over it.
        r = Inflate(r, -1, -1);
    }
    // BF_ADJUST shrinks r to the area inside the edge, on which the caption and the focus
    // rectangle are then based.
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // The caption shifts one pixel right and down while pressed, as if it moved with the face.
    RECT text = pressed ? Offset(r, 1, 1) : r;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, GetWindowTextString(hwnd), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        const RECT focus = Inflate(r, -2, -2);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(hwnd, &ps);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    return PtInRect(r, PointFromLParam(lParam));
}

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // With the capture, moves and the release reach the button even when the pointer has left
        // it.
        SetCapture(hwnd);
        SetPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) SetPressed(hwnd, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        // Decided before ReleaseCapture, after which GetCapture would no longer name this window
        // and the click would be lost.
        const bool click = GetCapture() == hwnd && Inside(hwnd, lParam);
        SetPressed(hwnd, false);
        ReleaseCapture();
        // Comes last because the parent may destroy the button while handling the command.
        if (click) Click(hwnd);
        return 0;
    }
    // Losing the capture to another window cancels the press without a click.
    case WM_CAPTURECHANGED: SetPressed(hwnd, false); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE || wParam == VK_RETURN || wParam == VK_ESCAPE) Click(hwnd);
        return 0;
    case WM_SETFOCUS:
    // The outline and the dotted rectangle depend on the focus, so both changes need a repaint.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, true); return 0;
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterDialogButtonClass() {
    WNDCLASSA wc;
    if (GetClassInfoA(kDialogButtonClass, &wc)) return;
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDialogButtonClass;
    RegisterClassA(&wc);
}

}  // namespace platform::dialogs
