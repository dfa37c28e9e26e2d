/*
 * Keeps sibling lists in stacking order, the last entry on top. A move takes the window out,
 * inserts it at an index computed without it and invalidates its area; band limits keep ordinary
 * and topmost top-level windows apart. Raising a window goes on to those it owns, and from them to
 * theirs.
 */
#include "platform/window/ZOrder.h"

#include <algorithm>

#include "platform/window/Layout.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

bool IsTopmost(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w && !w->parent && (w->exStyle & WS_EX_TOPMOST);
}

// The index just above the last window of the band `w` belongs to.
std::size_t TopOfBand(const std::vector<HWND>& list, const Window& w) {
    // Children have a single band, the whole list. With two ordinary windows below one topmost,
    // the result is 2 for an ordinary window and 3 for a topmost one.
    if (w.parent || (w.exStyle & WS_EX_TOPMOST)) return list.size();
    std::size_t i = 0;
    while (i < list.size() && !IsTopmost(list[i])) ++i;
    return i;
}

std::size_t BottomOfBand(const std::vector<HWND>& list, const Window& w) {
    if (w.parent || !(w.exStyle & WS_EX_TOPMOST)) return 0;
    std::size_t i = 0;
    while (i < list.size() && !IsTopmost(list[i])) ++i;
    return i;
}

void InsertAt(Window& w, std::size_t index) {
    auto& list = SiblingsOf(w);
    list.insert(list.begin() + std::ptrdiff_t(std::min(index, list.size())), w.handle);
}

// Owned windows go back above their owner, in their present order.
void RaiseOwned(const Window& owner) {
    if (owner.parent) return;
    // Copied, since each raise reorders the list being walked. Raising from the bottom up keeps
    // their relative order.
    std::vector<HWND> owned;
    for (HWND h : Wstate().TopLevels())
        if (Window* o = Wstate().Find(h); o && o->owner == owner.handle) owned.push_back(h);
    for (HWND h : owned) RaiseToTop(*Wstate().Find(h));
}

}  // namespace

std::vector<HWND>& SiblingsOf(const Window& w) {
    if (Window* parent = w.parent ? Wstate().Find(w.parent) : nullptr) return parent->children;
    return Wstate().TopLevelsToReorder();
}

void InsertOnTop(Window& w) { InsertAt(w, TopOfBand(SiblingsOf(w), w)); }

void Unlink(const Window& w) { std::erase(SiblingsOf(w), w.handle); }

void RaiseToTop(Window& w) {
    Unlink(w);
    InsertOnTop(w);
    InvalidateWindowArea(w);
    RaiseOwned(w);
}

void LowerToBottom(Window& w) {
    Unlink(w);
    InsertAt(w, BottomOfBand(SiblingsOf(w), w));
    InvalidateWindowArea(w);
}

void PlaceBelow(Window& w, HWND above) {
    auto& list = SiblingsOf(w);
    if (above == w.handle || std::find(list.begin(), list.end(), above) == list.end()) return;
    Unlink(w);
    // Searched again, because Unlink may have shifted it. Inserting at its index pushes `above` up
    // by one: A placed below C in {A, B, C} gives {B, A, C}.
    const auto at = std::find(list.begin(), list.end(), above);
    std::size_t index = std::size_t(at - list.begin());
    // Stay inside the window's own band.
    index = std::clamp(index, BottomOfBand(list, w), TopOfBand(list, w));
    InsertAt(w, index);
    InvalidateWindowArea(w);
}

void SetTopmost(Window& w, bool topmost) {
    if (w.parent) return;
    // Unlinked before the flag changes: the band scans stop at the first topmost window and would
    // stop at this one.
    Unlink(w);
    if (topmost) w.exStyle |= WS_EX_TOPMOST;
    else w.exStyle &= ~WS_EX_TOPMOST;
    InsertOnTop(w);
    InvalidateWindowArea(w);
    RaiseOwned(w);
}

}  // namespace platform
