/*
 * Moves the focus, the activation and the mouse capture, all held in WindowState, and tells the
 * windows concerned. SetFocus and ActivateWindow work through each other: for a window outside the
 * active one, SetFocus notes it in the root's lastFocus and activates the root, whose default
 * WM_ACTIVATE answer calls SetFocus with that handle. A message handler may destroy windows, so
 * Window pointers are looked up again by handle after sending.
 */
#include "platform/window/Focus.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"
#include "platform/window/ZOrder.h"

namespace platform {

namespace {

// A handle with no window gives true, because the walk up the parents ends at once; SetFocus
// therefore tests the window first.
bool EnabledWithAncestors(HWND hwnd) {
    for (Window* w = Wstate().Find(hwnd); w; w = Wstate().Find(w->parent))
        if (!w->Enabled()) return false;
    return true;
}

bool CanActivate(const Window& w) {
    return !w.parent && w.Visible() && w.Enabled() && !(w.exStyle & WS_EX_NOACTIVATE) && !w.destroying;
}

void KillFocus(HWND newFocus) {
    const HWND old = Wstate().Focused();
    if (!old) return;
    // Cleared before the message goes out, so the handler sees no focus and a nested KillFocus
    // does nothing.
    Wstate().SetFocused(0);
    SendMessageA(old, WM_KILLFOCUS, WPARAM(newFocus), 0);
}

WPARAM ActivateParam(WORD how, const Window& w) { return MAKEWPARAM(how, (w.style & WS_MINIMIZE) ? 1 : 0); }

void Deactivate(HWND old, HWND next) {
    Window* w = Wstate().Find(old);
    if (!w) return;
    if (IsSelfOrDescendant(Wstate().Focused(), old)) {
        // Must be saved before KillFocus clears it; the default WM_ACTIVATE answer reads it when
        // the window becomes active again.
        w->lastFocus = Wstate().Focused();
        KillFocus(0);
    }
    SendMessageA(old, WM_NCACTIVATE, 0, 0);
    if ((w = Wstate().Find(old))) SendMessageA(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, *w), LPARAM(next));
}

}  // namespace

HWND SetFocus(HWND hwnd) {
    WindowState& ws = Wstate();
    if (hwnd == 0) {
        const HWND old = ws.Focused();
        KillFocus(0);
        return old;
    }
    Window* w = ws.Find(hwnd);
    if (!w || !EnabledWithAncestors(hwnd)) return 0;
    Window& root = RootOf(*w);
    if (ws.Active() != root.handle) {
        root.lastFocus = hwnd;  // the activation hands the focus to it
        ActivateWindow(root.handle, WA_ACTIVE);
    }
    if (!(w = ws.Find(hwnd))) return 0;
    const HWND old = ws.Focused();
    // The activation above may already have given it the focus and sent the messages.
    if (old == hwnd) return old;
    if (old) SendMessageA(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
    if (!(w = ws.Find(hwnd))) return 0;
    ws.SetFocused(hwnd);
    RootOf(*w).lastFocus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

HWND GetFocus() { return Wstate().Focused(); }

HWND ActivateWindow(HWND hwnd, WORD how) {
    WindowState& ws = Wstate();
    Window* w = ws.Find(hwnd);
    if (!w) return 0;
    Window& root = RootOf(*w);
    if (!CanActivate(root)) return 0;
    const HWND target = root.handle;
    const HWND old = ws.Active();
    if (old == target) {
        RaiseToTop(root);
        return old;
    }
    Deactivate(old, target);
    // Handlers run by Deactivate may have destroyed, hidden or disabled the target. The activation
    // is then cleared, unless a handler has already moved it elsewhere.
    if (!(w = ws.Find(target)) || !CanActivate(*w)) {
        if (ws.Active() == old) ws.SetActive(0);
        return old;
    }
    // Must come before WM_ACTIVATE: its handler calls SetFocus, which compares the root with the
    // active window and would otherwise start the activation over.
    ws.SetActive(target);
    RaiseToTop(*w);
    SendMessageA(target, WM_NCACTIVATE, 1, 0);
    if ((w = ws.Find(target))) SendMessageA(target, WM_ACTIVATE, ActivateParam(how, *w), LPARAM(old));
    CurrentBackend().TopLevelChanged(target, TopLevelChange::Activated);
    return old;
}

HWND SetActiveWindow(HWND hwnd) { return ActivateWindow(hwnd, WA_ACTIVE); }
HWND GetActiveWindow() { return Wstate().Active(); }

bool SetForegroundWindow(HWND hwnd) {
    ActivateWindow(hwnd, WA_ACTIVE);
    Window* w = Wstate().Find(hwnd);
    // Judged by the outcome, since ActivateWindow also returns 0 on success when no window was
    // active before.
    return w && Wstate().Active() == RootOf(*w).handle;
}

HWND GetForegroundWindow() { return Wstate().Active(); }

HWND SetCapture(HWND hwnd) {
    WindowState& ws = Wstate();
    if (!ws.Find(hwnd)) return 0;
    const HWND old = ws.Captured();
    // Recorded first, so that a WM_CAPTURECHANGED handler already sees the new holder.
    ws.SetCaptured(hwnd);
    if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

bool ReleaseCapture() {
    const HWND old = Wstate().Captured();
    Wstate().SetCaptured(0);
    if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() { return Wstate().Captured(); }

void TakeFocusAndCaptureFrom(HWND hwnd) {
    if (IsSelfOrDescendant(Wstate().Focused(), hwnd)) KillFocus(0);
    if (IsSelfOrDescendant(Wstate().Captured(), hwnd)) ReleaseCapture();
}

void LeaveInputTo(HWND hwnd) {
    WindowState& ws = Wstate();
    // With the focus taken out here, Deactivate normally finds none to save and leaves lastFocus
    // as it was.
    TakeFocusAndCaptureFrom(hwnd);
    if (ws.Active() == hwnd) {
        Deactivate(hwnd, 0);
        ws.SetActive(0);
    }
}

void ActivateAnotherWindow(HWND gone, HWND owner) {
    WindowState& ws = Wstate();
    if (Window* o = ws.Find(owner); o && o->handle != gone && CanActivate(*o)) {
        ActivateWindow(owner, WA_ACTIVE);
        return;
    }
    const auto list = ws.TopLevels();  // activation reorders the list
    // The list runs from bottom to top, so it is walked backwards to meet the highest window
    // first. Minimised windows are passed over here, though a minimised owner was accepted above.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* w = ws.Find(*it);
        if (w && *it != gone && CanActivate(*w) && !(w->style & WS_MINIMIZE)) {
            ActivateWindow(*it, WA_ACTIVE);
            return;
        }
    }
}

}  // namespace platform
