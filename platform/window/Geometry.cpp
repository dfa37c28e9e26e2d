/*
 * Places, sizes, shows and hides windows, converts between client and screen coordinates, and
 * finds the window under a point. SetWindowPos makes its changes in a fixed order: stacking,
 * rectangle through ApplyWindowRect, visibility, and activation last. MoveWindow and
 * BringWindowToTop are the same call with other flags. The messages sent on the way may destroy
 * the window, so the handle is looked up again between steps. Hit testing walks the window lists
 * from the top down and asks the windows themselves with WM_NCHITTEST.
 */
#include "platform/window/Geometry.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/Focus.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"
#include "platform/window/ZOrder.h"

namespace platform {

namespace {

void ApplyZOrder(Window& w, HWND insertAfter) {
    if (insertAfter == HWND_TOP) RaiseToTop(w);
    else if (insertAfter == HWND_BOTTOM) LowerToBottom(w);
    else if (insertAfter == HWND_TOPMOST) SetTopmost(w, true);
    else if (insertAfter == HWND_NOTOPMOST) SetTopmost(w, false);
    else PlaceBelow(w, insertAfter);
}

// SWP_SHOWWINDOW and SWP_HIDEWINDOW change the style bit and the screen,
// with no WM_SHOWWINDOW.
void ApplyVisibility(HWND hwnd, uint32_t flags) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    if ((flags & SWP_SHOWWINDOW) && !w->Visible()) {
        w->style |= WS_VISIBLE;
        InvalidateWindowArea(*w);
        if (!w->parent) CurrentBackend().TopLevelChanged(hwnd, TopLevelChange::Shown);
    } else if ((flags & SWP_HIDEWINDOW) && w->Visible()) {
        // The area is marked while the style still says visible; showing, above, sets the bit
        // first for the same reason.
        InvalidateWindowArea(*w);
        w->style &= ~WS_VISIBLE;
        // Read before LeaveInputTo, which clears the activation and sends messages.
        const bool wasActive = Wstate().Active() == hwnd;
        const HWND owner = w->owner;
        LeaveInputTo(hwnd);
        if (wasActive) ActivateAnotherWindow(hwnd, owner);
        if (!w->parent) CurrentBackend().TopLevelChanged(hwnd, TopLevelChange::Hidden);
    }
}

// Searches `list` (bottom first) from the top for the deepest window under
// the point.
HWND Search(const std::vector<HWND>& list, POINT pt, LRESULT* hit) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const HWND h = *it;
        Window* w = Wstate().Find(h);
        // Skipping a hidden or minimised window skips its children with it.
        if (!w || !w->Visible() || (w->style & WS_MINIMIZE)) continue;
        // A disabled child is passed over, so the point falls through to what lies behind it or to
        // the parent; a disabled top-level window can still be hit.
        if ((w->parent && !w->Enabled()) || !PtInRect(ScreenRectOf(*w), pt)) continue;
        if (PtInRect(ClientScreenRectOf(*w), pt)) {
            // A copy, because the handlers of WM_NCHITTEST may change the list during the search.
            const std::vector<HWND> children = w->children;
            if (HWND found = Search(children, pt, hit)) return found;
        }
        const LRESULT code = SendMessageA(h, WM_NCHITTEST, 0, LParamFromPoint(pt));
        // A transparent window gives way to the next one below in the same list. When none of them
        // takes the point, Search returns 0 and the caller goes on to test the parent.
        if (code == HTTRANSPARENT || !Wstate().Find(h)) continue;
        if (hit) *hit = code;
        return h;
    }
    return 0;
}

}  // namespace

void ApplyWindowRect(HWND hwnd, const RECT& rect, WPARAM sizeType, bool alwaysSize) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    const RECT old = w->rect;
    const RECT oldClient = ClientRectOf(*w);
    // Marked both before and after the change, so the uncovered old place and the new one are both
    // repainted.
    InvalidateWindowArea(*w);
    w->rect = rect;
    InvalidateWindowArea(*w);
    const RECT client = ClientRectOf(*w);
    const RECT in = NonClientInsets(w->style, w->exStyle);
    const bool moved = old.left != rect.left || old.top != rect.top;
    // A plain move leaves the client size alone and sends WM_MOVE without WM_SIZE, unless the
    // caller asks for it through alwaysSize.
    const bool sized = alwaysSize || client != oldClient;
    // WM_MOVE reports the corner of the client area, not of the window: a window at (100, 50) with
    // insets of 4 left and 23 top sends (104, 73).
    if (moved) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + in.left, rect.top + in.top));
    if (sized && Wstate().Find(hwnd)) SendMessageA(hwnd, WM_SIZE, sizeType, MAKELPARAM(client.right, client.bottom));
    // The last test catches a rectangle that changed without a move or a new client size.
    if ((w = Wstate().Find(hwnd)) && !w->parent && (moved || sized || old != rect))
        CurrentBackend().TopLevelChanged(hwnd, TopLevelChange::Moved);
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    if (!(flags & SWP_NOZORDER)) ApplyZOrder(*w, insertAfter);
    if (!(w = Wstate().Find(hwnd))) return false;
    RECT r = w->rect;
    // Shifts all four sides, so the size is kept when only the position changes.
    if (!(flags & SWP_NOMOVE)) r = Offset(r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        // A negative size becomes 0, so right never falls left of left, nor bottom above top.
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    // A minimised or maximised window keeps the normalRect it had, so its temporary place does not
    // overwrite the normal one.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = r;
    const WPARAM sizeType = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    if (flags & SWP_FRAMECHANGED) InvalidateWindowArea(*w);
    ApplyWindowRect(hwnd, r, sizeType, (flags & SWP_FRAMECHANGED) != 0);
    ApplyVisibility(hwnd, flags);
    w = Wstate().Find(hwnd);
    if (w && !w->parent && !(flags & SWP_NOACTIVATE) && w->Visible()) ActivateWindow(hwnd, WA_ACTIVE);
    return Wstate().Find(hwnd) != nullptr;
}

bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    (void)repaint;  // the compositor repaints what moved in any case
    return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// SWP_NOACTIVATE is not passed, so a visible top-level window is also activated.
bool BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

bool GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !rect) return false;
    *rect = ScreenRectOf(*w);
    return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !rect) return false;
    *rect = ClientRectOf(*w);
    return true;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !point) return false;
    const RECT c = ClientScreenRectOf(*w);
    point->x += c.left;
    point->y += c.top;
    return true;
}

bool ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !point) return false;
    const RECT c = ClientScreenRectOf(*w);
    point->x -= c.left;
    point->y -= c.top;
    return true;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, unsigned count) {
    // A handle of 0 stands for the screen and keeps the origin (0, 0). With client corners at
    // (104, 73) and (54, 43) the shift is (50, 30), and the point (5, 5) becomes (55, 35).
    POINT origin{};
    if (from != 0 && !ClientToScreen(from, &origin)) return 0;
    POINT target{};
    if (to != 0 && !ClientToScreen(to, &target)) return 0;
    const int dx = origin.x - target.x;
    const int dy = origin.y - target.y;
    for (unsigned i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed with dx in the low word and dy in the high word. A result of 0 can mean
    // a failed lookup, with the points untouched, or two equal origins.
    return int(MAKELPARAM(dx, dy));
}

HWND WindowFromPoint(POINT screen) { return HitTestScreen(screen, nullptr); }

HWND HitTestScreen(POINT screen, LRESULT* hit) {
    // Set beforehand, because Search writes the code only when it finds a window.
    if (hit) *hit = HTNOWHERE;
    const std::vector<HWND> tops = Wstate().TopLevels();
    return Search(tops, screen, hit);
}

// Looks at direct children only, topmost first, with no message and no test for hidden or disabled
// ones. A point outside the client area gives 0, and one over no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
    Window* w = Wstate().Find(parent);
    if (!w || !PtInRect(ClientRectOf(*w), client)) return 0;
    POINT screen = client;
    ClientToScreen(parent, &screen);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (Window* c = Wstate().Find(*it); c && PtInRect(ScreenRectOf(*c), screen)) return *it;
    return parent;
}

}  // namespace platform
