/*
 * Works out where windows lie on the screen and how much of them shows, from the stored rectangles
 * and the chain of parents. Nothing is cached: each call walks up the parents again, so results
 * follow a move at once. The screen and client rectangle functions call each other, one level
 * higher each time, until a window without a parent ends the walk.
 */
#include "platform/window/Layout.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {
Window* ParentOf(const Window& w) { return w.parent ? Wstate().Find(w.parent) : nullptr; }
}  // namespace

RECT ScreenRectOf(const Window& w) {
    Window* parent = ParentOf(w);
    if (!parent) return w.rect;
    const RECT pc = ClientScreenRectOf(*parent);
    // A child at (10, 20) in a parent whose client area starts at (104, 130) lies at (114, 150).
    return Offset(w.rect, pc.left, pc.top);
}

RECT ClientScreenRectOf(const Window& w) {
    const RECT r = ScreenRectOf(w);
    const RECT in = NonClientInsets(w.style, w.exStyle);
    RECT c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    // A window smaller than its frame gets an empty client area, never a negative size.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

RECT ClientRectOf(const Window& w) {
    const RECT c = ClientScreenRectOf(w);
    return RECT{0, 0, Width(c), Height(c)};
}

bool IsShown(const Window& w) {
    for (const Window* p = &w; p; p = ParentOf(*p)) {
        // One hidden or minimized ancestor hides everything below it.
        if (!p->Visible() || (p->style & WS_MINIMIZE)) return false;
    }
    return true;
}

RECT VisibleClipOf(const Window& w, bool withFrame) {
    if (!IsShown(w)) return RECT{};
    RECT clip = withFrame ? ScreenRectOf(w) : ClientScreenRectOf(w);
    // Parents clip to their client area, so a child never shows over a parent's frame. Overlapping
    // siblings are not subtracted.
    for (Window* p = ParentOf(w); p; p = ParentOf(*p)) clip = Intersect(clip, ClientScreenRectOf(*p));
    const SIZE screen = CurrentScreen().Size();
    return Intersect(clip, RECT{0, 0, screen.cx, screen.cy});
}

Window& RootOf(Window& w) {
    Window* root = &w;
    while (Window* p = ParentOf(*root)) root = p;
    return *root;
}

void InvalidateScreen(const RECT& area) {
    if (!IsRectEmpty(area)) CurrentScreen().Invalidate(area);
}

void InvalidateWindowArea(const Window& w) { InvalidateScreen(VisibleClipOf(w, true)); }

bool IsSelfOrDescendant(HWND w, HWND ancestor) {
    // Without this a handle of 0 could be taken for a real ancestor.
    if (ancestor == 0) return false;
    for (Window* p = Wstate().Find(w); p; p = ParentOf(*p))
        if (p->handle == ancestor) return true;
    return false;
}

}  // namespace platform
