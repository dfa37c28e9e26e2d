#include "platform/window/Focus.h"

#include "platform/backend/Backend.h"
#include "platform/window/Layout.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/ZOrder.h"

namespace platform {

namespace {

bool EnabledWithAncestors(HWND hwnd) {
    for (Window* w = Ws().Find(hwnd); w; w = Ws().Find(w->parent))
        if (!w->Enabled()) return false;
    return true;
}

bool CanActivate(const Window& w) {
    return !w.parent && w.Visible() && w.Enabled() && !(w.exStyle & WS_EX_NOACTIVATE) && !w.destroying;
}

void KillFocus(HWND newFocus) {
    const HWND old = Ws().focus;
    if (!old) return;
    Ws().focus = 0;
    SendMessageA(old, WM_KILLFOCUS, WPARAM(newFocus), 0);
}

WPARAM ActivateParam(WORD how, const Window& w) { return MAKEWPARAM(how, (w.style & WS_MINIMIZE) ? 1 : 0); }

void Deactivate(HWND old, HWND next) {
    Window* w = Ws().Find(old);
    if (!w) return;
    if (IsSelfOrDescendant(Ws().focus, old)) {
        w->lastFocus = Ws().focus;
        KillFocus(0);
    }
    SendMessageA(old, WM_NCACTIVATE, 0, 0);
    if ((w = Ws().Find(old))) SendMessageA(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, *w), LPARAM(next));
}

}  // namespace

HWND SetFocus(HWND hwnd) {
    WindowSystem& ws = Ws();
    if (hwnd == 0) {
        const HWND old = ws.focus;
        KillFocus(0);
        return old;
    }
    Window* w = ws.Find(hwnd);
    if (!w || !EnabledWithAncestors(hwnd)) return 0;
    Window& root = RootOf(*w);
    if (ws.active != root.handle) {
        root.lastFocus = hwnd;  // the activation hands the focus to it
        ActivateWindow(root.handle, WA_ACTIVE);
    }
    if (!(w = ws.Find(hwnd))) return 0;
    const HWND old = ws.focus;
    if (old == hwnd) return old;
    if (old) SendMessageA(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
    if (!(w = ws.Find(hwnd))) return 0;
    ws.focus = hwnd;
    RootOf(*w).lastFocus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

HWND GetFocus() { return Ws().focus; }

HWND ActivateWindow(HWND hwnd, WORD how) {
    WindowSystem& ws = Ws();
    Window* w = ws.Find(hwnd);
    if (!w) return 0;
    Window& root = RootOf(*w);
    if (!CanActivate(root)) return 0;
    const HWND target = root.handle;
    const HWND old = ws.active;
    if (old == target) {
        RaiseToTop(root);
        return old;
    }
    Deactivate(old, target);
    if (!(w = ws.Find(target)) || !CanActivate(*w)) {
        if (ws.active == old) ws.active = 0;
        return old;
    }
    ws.active = target;
    RaiseToTop(*w);
    SendMessageA(target, WM_NCACTIVATE, 1, 0);
    if ((w = ws.Find(target))) SendMessageA(target, WM_ACTIVATE, ActivateParam(how, *w), LPARAM(old));
    CurrentBackend().TopLevelChanged(target, TopLevelChange::Activated);
    return old;
}

HWND SetActiveWindow(HWND hwnd) { return ActivateWindow(hwnd, WA_ACTIVE); }
HWND GetActiveWindow() { return Ws().active; }

bool SetForegroundWindow(HWND hwnd) {
    ActivateWindow(hwnd, WA_ACTIVE);
    Window* w = Ws().Find(hwnd);
    return w && Ws().active == RootOf(*w).handle;
}

HWND GetForegroundWindow() { return Ws().active; }

HWND SetCapture(HWND hwnd) {
    WindowSystem& ws = Ws();
    if (!ws.Find(hwnd)) return 0;
    const HWND old = ws.capture;
    ws.capture = hwnd;
    if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

bool ReleaseCapture() {
    const HWND old = Ws().capture;
    Ws().capture = 0;
    if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() { return Ws().capture; }

void TakeFocusAndCaptureFrom(HWND hwnd) {
    if (IsSelfOrDescendant(Ws().focus, hwnd)) KillFocus(0);
    if (IsSelfOrDescendant(Ws().capture, hwnd)) ReleaseCapture();
}

void LeaveInputTo(HWND hwnd) {
    WindowSystem& ws = Ws();
    TakeFocusAndCaptureFrom(hwnd);
    if (ws.active == hwnd) {
        Deactivate(hwnd, 0);
        ws.active = 0;
    }
}

void ActivateAnotherWindow(HWND gone, HWND owner) {
    WindowSystem& ws = Ws();
    if (Window* o = ws.Find(owner); o && o->handle != gone && CanActivate(*o)) {
        ActivateWindow(owner, WA_ACTIVE);
        return;
    }
    const auto list = ws.topLevels;  // activation reorders the list
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* w = ws.Find(*it);
        if (w && *it != gone && CanActivate(*w) && !(w->style & WS_MINIMIZE)) {
            ActivateWindow(*it, WA_ACTIVE);
            return;
        }
    }
}

}  // namespace platform
