/*
 * Creates and destroys windows and answers questions about the tree they form. A window procedure
 * may destroy windows while it handles a message, so handles are carried across a send and the
 * record is looked up again in the window state afterwards. Creation registers and links the
 * record before its first message; destruction marks the subtree, sends its two passes of messages
 * and drops each record at the end of the second. Sibling lists are stored bottom first, so the
 * queries read them from the back.
 */
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/window/CurrentBackend.h"
#include "platform/window/Focus.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowState.h"
#include "platform/window/ZOrder.h"

namespace platform {

namespace {

// Top-level windows created with CW_USEDEFAULT step down the screen.
RECT InitialRect(bool child, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    // The step wraps after eight windows: the first stands at 40,40, the second at 64,64, the
    // eighth at 208,208 and the ninth at 40,40 again. A default x replaces the given y too.
    static int cascade = 0;
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 40 + 24 * (cascade % 8);
        y = child ? 0 : 40 + 24 * (cascade % 8);
        if (!child) ++cascade;
    }
    if (cx == CW_USEDEFAULT) {
        cx = child ? 0 : 400;
        cy = child ? 0 : 300;
    }
    // A negative size counts as 0: x 10 with cx -5 gives left 10 and right 10.
    return RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
}

// One above the highest position in use, so gaps are not refilled: positions 0, 1 and 4 give 5,
// and an empty list gives 0.
int NextTabPosition(const std::vector<HWND>& siblings) {
    int next = 0;
    for (HWND h : siblings)
        if (Window* s = Wstate().Find(h)) next = std::max(next, s->tabPosition + 1);
    return next;
}

std::unique_ptr<Window> NewRecord(std::shared_ptr<const WindowClass> cls, uint32_t exStyle, const char* name,
                                  uint32_t style, HWND parent, LONG_PTR id) {
    auto w = std::make_unique<Window>();
    // The class is read here, before its pointer is moved into the record.
    w->proc = cls->proc;
    w->extra.assign(std::size_t(cls->wndExtra), 0);
    w->cls = std::move(cls);
    const bool child = (style & WS_CHILD) != 0;
    // Overlapped windows always carry a caption, as in Windows.
    if (!child && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // These state bits are held back; CreateWindowExA passes them to ShowWindow as its last step,
    // after the creation messages.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->text = name ? name : "";
    if (child) {
        w->parent = parent;
        w->id = id;
    } else if (Window* owner = Wstate().Find(parent)) {
        // Owners are top-level windows: when a child is named as owner, its root is taken instead.
        w->owner = RootOf(*owner).handle;
    }
    return w;
}

void SendSizeAndMove(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    const RECT client = ClientRectOf(*w);
    const RECT in = NonClientInsets(w->style, w->exStyle);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // A WM_SIZE handler may destroy or move the window, so WM_MOVE takes its position from a fresh
    // lookup. It reports the client corner: left 40 with a left inset of 4 gives 44.
    if (!(w = Wstate().Find(hwnd))) return;
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
}

// Marks the whole subtree before any message goes out, so that a handler calling DestroyWindow on
// one of these windows gets false and starts no second teardown.
void MarkDestroying(Window& w) {
    w.destroying = true;
    for (HWND c : w.children)
        if (Window* child = Wstate().Find(c)) MarkDestroying(*child);
}

void SendDestroy(HWND hwnd) {
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    // Copied because handlers further down may change the list during the loop, and only now, so
    // that it holds the children the window's own WM_DESTROY handler left.
    std::vector<HWND> children(w->children.rbegin(), w->children.rend());
    for (HWND c : children) SendDestroy(c);
}

// Children first, looked up afresh: a WM_DESTROY handler may have added or
// removed some.
void SendNcDestroy(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    while (!w->children.empty()) {
        // The nested call unlinks the child from this list, which is what brings the loop to its
        // end.
        SendNcDestroy(w->children.back());
        if (!(w = Wstate().Find(hwnd))) return;
    }
    // Set again for windows that a handler added after MarkDestroying had run.
    w->destroying = true;
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = Wstate().Find(hwnd))) return;
    // Unlink reads the record, so it comes before Remove. Timers, queued messages and hover go as
    // well, since they refer to the handle.
    Unlink(*w);
    Wstate().Timers().KillAllOf(hwnd);
    Wstate().Queue().DropFor(hwnd);
    if (Wstate().Input().hover == hwnd) Wstate().Input().hover = 0;
    Wstate().Remove(hwnd);
}

// Collects the handles first, because DestroyWindow changes the top-level list. Windows owned by
// an owned window go through the same path, so a chain of owners is destroyed from its far end.
void DestroyOwnedWindows(HWND owner) {
    std::vector<HWND> owned;
    for (HWND h : Wstate().TopLevels())
        if (Window* w = Wstate().Find(h); w && w->owner == owner) owned.push_back(h);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) DestroyWindow(*it);
}

// Ignores case, so "BUTTON" equals "Button". The casts matter for bytes above 127: tolower is
// undefined for negative values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool Matches(const Window& w, const char* className, const char* windowName) {
    if (className && !SameName(w.cls->name, className)) return false;
    return !windowName || w.text == windowName;
}

}  // namespace

HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* windowName, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent, LONG_PTR id, void* param) {
    WindowState& ws = Wstate();
    if (!ws.OnGuiThread() || !className) return 0;
    auto cls = ws.Classes().Find(className);
    const bool child = (style & WS_CHILD) != 0;
    if (!cls || (child && !ws.Find(parent))) return 0;
    Window& added = ws.Add(NewRecord(cls, exStyle, windowName, style, parent, id));
    added.rect = added.normalRect = InitialRect(child, x, y, width, height);
    // Counted before the window enters the list, so that it does not count itself.
    added.tabPosition = NextTabPosition(SiblingsOf(added));
    InsertOnTop(added);
    const HWND hwnd = added.handle;

    // Handlers see the caller's own arguments, CW_USEDEFAULT and WS_VISIBLE included, not the
    // values worked out for the record.
    CREATESTRUCTA cs{param, parent, id, height, width, y, x, style, windowName, className, exStyle};
    // A refused WM_NCCREATE skips WM_CREATE. Either refusal goes through DestroyWindow, so the
    // procedure still receives the destruction messages.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!IsWindow(hwnd)) return 0;
    SendSizeAndMove(hwnd);
    if (!child) CurrentBackend().TopLevelChanged(hwnd, TopLevelChange::Created);
    if ((style & WS_VISIBLE) && IsWindow(hwnd)) {
        // Maximized wins when both bits are set.
        const int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(hwnd, show);
    }
    return IsWindow(hwnd) ? hwnd : 0;
}

bool DestroyWindow(HWND hwnd) {
    WindowState& ws = Wstate();
    Window* w = ws.Find(hwnd);
    if (!w || w->destroying || !ws.OnGuiThread()) return false;
    const bool topLevel = !w->parent;
    if (topLevel) DestroyOwnedWindows(hwnd);
    // Handlers of the owned windows may have destroyed this window meanwhile.
    if (!(w = ws.Find(hwnd)) || w->destroying) return false;

    MarkDestroying(*w);
    if (w->Visible()) {
        InvalidateWindowArea(*w);
        w->style &= ~WS_VISIBLE;
    }
    // Read now: LeaveInputTo takes the activation away, and the record is gone after
    // SendNcDestroy.
    const bool wasActive = ws.Active() == hwnd;
    const HWND owner = w->owner;
    LeaveInputTo(hwnd);  // focus, capture and activation leave the subtree
    SendDestroy(hwnd);
    SendNcDestroy(hwnd);
    if (topLevel) CurrentBackend().TopLevelChanged(hwnd, TopLevelChange::Destroyed);
    // Activation passes on only if this window held it and no handler has activated another one
    // since.
    if (wasActive && ws.Active() == 0) ActivateAnotherWindow(hwnd, owner);
    return true;
}

bool IsWindow(HWND hwnd) { return Wstate().Find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, unsigned relation) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.back();
    const auto& list = SiblingsOf(*w);
    const auto at = std::find(list.begin(), list.end(), hwnd);
    if (at == list.end()) return 0;
    switch (relation) {
    case GW_HWNDFIRST: return list.back();
    case GW_HWNDLAST: return list.front();
    // One step down the Z order is one index lower: in {A, B, C}, with C on top, the next of B is
    // A and the previous is C.
    case GW_HWNDNEXT: return at == list.begin() ? 0 : *(at - 1);
    case GW_HWNDPREV: return at + 1 == list.end() ? 0 : *(at + 1);
    default: return 0;
    }
}

HWND GetAncestor(HWND hwnd, unsigned relation) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    switch (relation) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return RootOf(*w).handle;
    // Climbs from root to owner to that owner's root until no live owner is left: a button in a
    // box owned by the main window yields the main window.
    case GA_ROOTOWNER: {
        Window* r = &RootOf(*w);
        while (Window* o = Wstate().Find(r->owner)) r = &RootOf(*o);
        return r->handle;
    }
    default: return 0;
    }
}

bool IsChild(HWND parent, HWND hwnd) { return hwnd != parent && IsSelfOrDescendant(hwnd, parent); }

HWND GetDlgItem(HWND parent, int id) {
    Window* w = Wstate().Find(parent);
    if (!w) return 0;
    // Searches direct children only; among equal ids the topmost wins.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (Window* c = Wstate().Find(*it); c && c->id == id) return *it;
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w && w->parent ? int(w->id) : 0;
}

std::vector<HWND> GetChildWindows(HWND hwnd) {
    if (hwnd == 0) return std::vector<HWND>(Wstate().TopLevels().rbegin(), Wstate().TopLevels().rend());
    Window* w = Wstate().Find(hwnd);
    if (!w) return {};
    return std::vector<HWND>(w->children.rbegin(), w->children.rend());
}

// Walks copies of the child lists, so the callback may create or destroy windows; handles that
// died before their turn are skipped. A false from the callback passes up through the recursion
// and ends the whole walk.
bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!proc) return false;
    for (HWND h : GetChildWindows(parent)) {
        if (!IsWindow(h)) continue;
        if (!proc(h, param)) return false;
        if (!EnumChildWindows(h, proc, param)) return false;
    }
    return true;
}

HWND FindWindowA(const char* className, const char* windowName) { return FindWindowExA(0, 0, className, windowName); }

HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* windowName) {
    const auto list = GetChildWindows(parent);
    auto it = list.begin();
    // Passing the previous result continues the search below it. A handle not in the list yields 0
    // and does not restart from the top.
    if (childAfter != 0) {
        it = std::find(list.begin(), list.end(), childAfter);
        if (it == list.end()) return 0;
        ++it;
    }
    for (; it != list.end(); ++it)
        if (Window* w = Wstate().Find(*it); w && Matches(*w, className, windowName)) return *it;
    return 0;
}

HWND ApplicationMainWindow() { return Wstate().MainWindow(); }

void SetApplicationMainWindow(HWND wnd) { Wstate().SetMainWindow(wnd); }

}  // namespace platform
