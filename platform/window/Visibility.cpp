/*
 * Changes the visible, minimised, maximised and disabled style bits of a window, together with the
 * messages, repaints and focus changes that belong to them. ShowWindow turns a command into a
 * sequence of small helpers. Each helper takes the handle and looks the window up afresh, because
 * a message handler run by an earlier step may have destroyed it.
 */
#include "platform/window/Visibility.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// Child windows are skipped: the backend hears only about windows without a parent.
void NotifyBackend(HWND hwnd, TopLevelChange change) {
    Window* w = Wstate().Find(hwnd);
    if (w && !w->parent) CurrentBackend().TopLevelChanged(hwnd, change);
}

void Show(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w || w->Visible()) return;
    SendMessageA(hwnd, WM_SHOWWINDOW, 1, 0);
    // The WM_SHOWWINDOW handler can destroy the window, which would leave w dangling, so it is
    // looked up again before the style is touched.
    if (!(w = Wstate().Find(hwnd))) return;
    w->style |= WS_VISIBLE;
    InvalidateWindowArea(*w);
    NotifyBackend(hwnd, TopLevelChange::Shown);
}

void Hide(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !w->Visible()) return;
    SendMessageA(hwnd, WM_SHOWWINDOW, 0, 0);
    if (!(w = Wstate().Find(hwnd))) return;
    // Invalidated while WS_VISIBLE is still set, the mirror image of Show, which sets the bit
    // first.
    InvalidateWindowArea(*w);
    w->style &= ~WS_VISIBLE;
    // The active state and the owner are read before LeaveInputTo takes the activation away; after
    // that call only the handle is used, not w.
    const bool wasActive = Wstate().Active() == hwnd;
    const HWND owner = w->owner;
    LeaveInputTo(hwnd);
    if (wasActive) ActivateAnotherWindow(hwnd, owner);
    NotifyBackend(hwnd, TopLevelChange::Hidden);
}

void Minimize(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w || (w->style & WS_MINIMIZE)) return;
    // A maximised window's rect is not its normal one, so normalRect is left alone then. After
    // normal, maximised, minimised, it still holds the rectangle saved by Maximize, and Restore
    // returns to that.
    if (!(w->style & WS_MAXIMIZE)) w->normalRect = w->rect;
    InvalidateWindowArea(*w);
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (Wstate().Active() == hwnd) {
        const HWND owner = w->owner;
        LeaveInputTo(hwnd);
        ActivateAnotherWindow(hwnd, owner);
    } else {
        TakeFocusAndCaptureFrom(hwnd);
        if (!w->parent) SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    }
    // Minimising leaves rect unchanged; the zero lParam reports a client size of 0 by 0.
    if (Wstate().Find(hwnd)) SendMessageA(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    NotifyBackend(hwnd, TopLevelChange::Moved);
}

void Maximize(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w || (w->style & WS_MAXIMIZE)) return;
    if (!(w->style & WS_MINIMIZE)) w->normalRect = w->rect;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A child fills its parent's client area. For a top-level window the parent is 0, Find gives
    // null and the whole screen stays in place.
    if (Window* parent = Wstate().Find(w->parent)) area = ClientRectOf(*parent);
    InvalidateWindowArea(*w);
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    ApplyWindowRect(hwnd, area, SIZE_MAXIMIZED, true);
}

// Clears both bits at once, so a window that was maximised before it was minimised comes back at
// its normal rectangle, not maximised.
void Restore(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
    InvalidateWindowArea(*w);
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    ApplyWindowRect(hwnd, w->normalRect, SIZE_RESTORED, true);
}

void Activate(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (w && !w->parent) ActivateWindow(hwnd, WA_ACTIVE);
}

}  // namespace

bool ShowWindow(HWND hwnd, int command) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    // Read before any step runs, since the steps change the bit and may destroy the window.
    const bool was = w->Visible();
    switch (command) {
    case SW_HIDE: Hide(hwnd); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        Show(hwnd);
        Minimize(hwnd);
        break;
    case SW_SHOWMAXIMIZED:
        Show(hwnd);
        Maximize(hwnd);
        Activate(hwnd);
        break;
    case SW_SHOWNOACTIVATE:
        Show(hwnd);
        Restore(hwnd);
        break;
    case SW_SHOWNA: Show(hwnd); break;
    case SW_SHOW:
        Show(hwnd);
        Activate(hwnd);
        break;
    // Command numbers not listed above also land here, so they show, restore and activate the
    // window.
    default:
        Show(hwnd);
        Restore(hwnd);
        Activate(hwnd);
        break;  // SW_SHOWNORMAL, SW_RESTORE, ...
    }
    return was;
}

bool IsWindowVisible(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    // Climbs the parent chain; it ends when a top-level window's parent, 0, finds nothing.
    for (; w; w = Wstate().Find(w->parent))
        if (!w->Visible()) return false;
    return true;
}

bool IsIconic(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

bool IsZoomed(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

bool EnableWindow(HWND hwnd, bool enable) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    const bool wasDisabled = !w->Enabled();
    // The two are equal exactly when the state changes: enabling a disabled window (true, true) or
    // disabling an enabled one (false, false). Otherwise no message is sent.
    if (enable == wasDisabled) {
        if (enable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
            TakeFocusAndCaptureFrom(hwnd);
        }
        if (Wstate().Find(hwnd)) SendMessageA(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w && w->Enabled();
}

}  // namespace platform
