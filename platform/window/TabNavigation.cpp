/*
 * Moves the focus among a top-level window's descendants when Tab is pressed. HandleTabNavigation
 * decides whether a key press is a navigation key, and GetNextDlgTabItem gathers the stops afresh
 * and picks the neighbour. As nothing is cached, changes to order, visibility or enabling count
 * from the next press on.
 */
#include "platform/window/TabNavigation.h"

#include <algorithm>
#include <vector>

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// A hidden or disabled ancestor rules out the window too, so the walk goes all the way up.
bool IsTabStop(const Window& w) {
    if (!(w.style & WS_TABSTOP) || w.tabPosition < 0) return false;
    for (const Window* p = &w; p; p = Wstate().Find(p->parent))
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

// Equal positions fall back to the lower serial first.
std::vector<Window*> SortedChildren(const Window& w) {
    std::vector<Window*> children;
    for (HWND c : w.children)
        if (Window* child = Wstate().Find(c)) children.push_back(child);
    std::sort(children.begin(), children.end(), [](const Window* a, const Window* b) {
        if (a->tabPosition != b->tabPosition) return a->tabPosition < b->tabPosition;
        return a->serial < b->serial;
    });
    return children;
}

void CollectTabStops(const Window& w, std::vector<HWND>& out) {
    for (Window* child : SortedChildren(w)) {
        // A negative position leaves out the window with everything inside it. A child that merely
        // is no stop is still searched, its stops following in its place.
        if (child->tabPosition < 0) continue;
        if (IsTabStop(*child)) out.push_back(child->handle);
        CollectTabStops(*child, out);
    }
}

bool ModifierHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000); }

}  // namespace

bool SetTabNavigation(HWND topLevel, bool on) {
    Window* w = Wstate().Find(topLevel);
    if (!w || w->parent) return false;
    w->tabNavigation = on;
    return true;
}

bool GetTabNavigation(HWND topLevel) {
    Window* w = Wstate().Find(topLevel);
    return w && w->tabNavigation;
}

bool SetTabOrder(HWND hwnd, int position) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    if (position >= 0) {
        // Makes room: siblings at 0, 1, 2 become 0, 2, 3 when the window is put at 1. Gaps left
        // behind are not closed, and a negative position moves nobody.
        for (HWND s : w->parent ? Wstate().Find(w->parent)->children : Wstate().TopLevels()) {
            Window* sibling = Wstate().Find(s);
            if (sibling && sibling != w && sibling->tabPosition >= position) ++sibling->tabPosition;
        }
    }
    w->tabPosition = position;
    return true;
}

int GetTabOrder(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w ? w->tabPosition : -1;
}

HWND GetNextDlgTabItem(HWND root, HWND from, bool previous) {
    Window* r = Wstate().Find(root);
    if (!r) return 0;
    std::vector<HWND> stops;
    CollectTabStops(*r, stops);
    if (stops.empty()) return 0;
    auto at = std::find(stops.begin(), stops.end(), from);
    // Starting from a window that is not a stop enters the order at its near end.
    if (at == stops.end()) return previous ? stops.back() : stops.front();
    const std::ptrdiff_t n = std::ptrdiff_t(stops.size());
    const std::ptrdiff_t i = at - stops.begin();
    // Adding n keeps the remainder from being negative: with 3 stops, back from 0 gives -1, then
    // 2; forward from 2 gives 0.
    return stops[std::size_t(((previous ? i - 1 : i + 1) % n + n) % n)];
}

bool HandleTabNavigation(const MSG& msg) {
    InputState& in = Wstate().Input();
    // The character belonging to a Tab press already used for navigation is dropped once, or it
    // would land in the newly focused window.
    if (msg.message == WM_CHAR && msg.wParam == '\t' && in.swallowTabChar) {
        in.swallowTabChar = false;
        return true;
    }
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ModifierHeld()) return false;
    Window* w = Wstate().Find(msg.hwnd);
    if (!w || !RootOf(*w).tabNavigation) return false;
    // The control may claim Tab for itself, for instance to insert it as text.
    const LRESULT code = SendMessageA(msg.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
    // The handler may have destroyed the window; the key then counts as handled.
    if (!(w = Wstate().Find(msg.hwnd))) return true;
    const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (const HWND next = GetNextDlgTabItem(RootOf(*w).handle, msg.hwnd, back)) SetFocus(next);
    // Set even when no stop was found, since the key press is used up either way.
    in.swallowTabChar = true;
    return true;
}

}  // namespace platform
