/*
 * Answers the messages a window procedure leaves alone: DefWindowProcA looks up the Window behind
 * the handle and passes it to a small helper or acts directly. Some answers are further messages.
 * A release on the close button becomes WM_SYSCOMMAND with SC_CLOSE, that becomes WM_CLOSE, and
 * WM_CLOSE destroys the window, so the window's own procedure can step in at each stage. Child
 * windows put some questions to their parent first.
 */
#include "platform/window/DefWindowProc.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/CurrentBackend.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Frame.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/MoveLoop.h"
#include "platform/window/Paint.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

LRESULT SetText(Window& w, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    w.text = text ? text : "";
    // WS_CAPTION is two style bits together, so the whole mask is compared; a plain border alone
    // would pass a simple non-zero test.
    if ((w.style & WS_CAPTION) == WS_CAPTION) InvalidateWindowArea(w);
    if (!w.parent) CurrentBackend().TopLevelChanged(w.handle, TopLevelChange::TextChanged);
    return 1;
}

LRESULT GetText(const Window& w, WPARAM size, LPARAM lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size == 0) return 0;
    // One byte is kept for the terminator: "Hello" with a size of 4 copies "Hel" and returns 3.
    // Size 0 was turned away above, so size - 1 cannot wrap round.
    const std::size_t n = std::min<std::size_t>(w.text.size(), size - 1);
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return LRESULT(n);
}

LRESULT EraseBackground(const Window& w, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (!dc || !w.cls->background) return 0;
    const RECT client = ClientRectOf(w);
    FillRect(dc, &client, w.cls->background);
    return 1;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

void Activate(Window& w, WPARAM wParam) {
    // The high word is the minimised flag that ActivateParam sets; a minimised window is not given
    // the focus.
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0) return;
    const HWND last = w.lastFocus;
    // lastFocus is a remembered handle, so it counts only while it still lies in this window and
    // is enabled.
    HWND target = IsSelfOrDescendant(last, w.handle) && IsWindowEnabled(last) ? last : 0;
    // A window with Tab navigation starts, as a dialog does, at its first
    // Tab stop, so the keys reach a control before the user clicks one.
    if (!target && w.tabNavigation) target = GetNextDlgTabItem(w.handle, 0, false);
    // ActivateWindow records the active window before it sends WM_ACTIVATE, so this SetFocus finds
    // the window active and does not activate it again.
    SetFocus(target ? target : w.handle);
}

LRESULT AskParent(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    return w.parent ? SendMessageA(w.parent, msg, wParam, lParam) : 0;
}

LRESULT SetCursorFor(const Window& w, WPARAM wParam, LPARAM lParam) {
    // A parent that uses this procedure asks its own parent in turn, so the outermost window
    // decides first and any non-zero answer ends the matter.
    if (AskParent(w, WM_SETCURSOR, wParam, lParam)) return 1;
    if (LOWORD(lParam) == HTCLIENT && w.cls->cursor) {
        SetCursor(w.cls->cursor);
        return 1;
    }
    if (!w.parent) SetCursor(IDC_ARROW);
    // Returning 0 lets a child that asked go on to its own class cursor.
    return 0;
}

LRESULT SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // The low four bits can carry a hit-test code, as in SC_MOVE | HTCAPTION from NonClientButton,
    // and must be masked off before comparing.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE: RunMoveLoop(hwnd, PointFromLParam(lParam)); break;
    default: break;
    }
    return 0;
}

LRESULT NonClientButton(HWND hwnd, UINT msg, WPARAM hit, LPARAM lParam) {
    if (msg == WM_NCLBUTTONDOWN && hit == WPARAM(HTCAPTION))
        return SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    // Moving starts at the press but closing waits for the release, so sliding off the button
    // before letting go cancels it.
    if (msg == WM_NCLBUTTONUP && hit == WPARAM(HTCLOSE)) return SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    if (msg == WM_NCLBUTTONDBLCLK && hit == WPARAM(HTCAPTION)) {
        // DefWindowProcA has just found this handle and no message was sent since, so the result
        // is not tested.
        const uint32_t style = Wstate().Find(hwnd)->style;
        if (style & WS_MAXIMIZEBOX)
            SendMessageA(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0);
    }
    return 0;
}

LRESULT SetIcon(Window& w, WPARAM which, LPARAM icon) {
    HICON& slot = which == ICON_BIG ? w.iconBig : w.iconSmall;
    const HICON old = slot;
    slot = HICON(icon);
    return old;
}

LRESULT ControlColor(UINT msg, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // The text background and the returned brush use the same colour, so the text cells blend into
    // the control.
    const int back = msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
    if (dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(back));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    // In Win32 a zero answer here makes the window's creation fail.
    case WM_NCCREATE: return 1;
    case WM_SETTEXT: return SetText(*w, lParam);
    case WM_GETTEXT: return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    // The window may be gone after this call, so `w` is not touched again.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return EraseBackground(*w, wParam);
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_NCPAINT: DrawFrame(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_NCHITTEST: return FrameHitTest(hwnd, PointFromLParam(lParam));
    // DrawCaption takes its colour from the active window in WindowState, not from wParam, so one
    // repaint request serves both gaining and losing activation.
    case WM_NCACTIVATE: InvalidateWindowArea(*w); return 1;
    case WM_ACTIVATE: Activate(*w, wParam); return 0;
    case WM_MOUSEACTIVATE: {
        const LRESULT parent = AskParent(*w, msg, wParam, lParam);
        // A parent's non-zero answer wins, which lets it refuse the activation for its children.
        return parent ? parent : MA_ACTIVATE;
    }
    case WM_SETCURSOR: return SetCursorFor(*w, wParam, lParam);
    case WM_MOUSEWHEEL: return AskParent(*w, msg, wParam, lParam);
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: return NonClientButton(hwnd, msg, wParam, lParam);
    case WM_SETICON: return SetIcon(*w, wParam, lParam);
    case WM_GETICON: return wParam == ICON_BIG ? w->iconBig : w->iconSmall;
    case WM_CANCELMODE:
        if (Wstate().Captured() == hwnd) ReleaseCapture();
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORMSGBOX: return ControlColor(msg, wParam);
    default: return 0;
    }
}

}  // namespace platform
