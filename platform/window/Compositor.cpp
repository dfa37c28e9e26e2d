/*
 * Repaints the dirty part of the screen by sending paint messages down the window tree. Compose
 * picks the window to start from, PaintTree paints frame, client area and children of each window
 * in turn, and the result is presented. RenderTopLevel runs the same walk into another bitmap by
 * switching `target_` and `shift_`, so the two must not overlap; `composing_` keeps them apart.
 * Paint handlers may destroy windows or change the tree, so handles are looked up again after a
 * message and lists are copied before they are walked.
 */
#include "platform/window/Compositor.h"

#include <algorithm>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/CurrentBackend.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// Every window in painting order: top-level windows from the bottom, each
// followed by its children from the bottom, depth first.
void CollectPaintOrder(HWND hwnd, std::vector<HWND>& out) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    out.push_back(hwnd);
    for (HWND c : w->children) CollectPaintOrder(c, out);
}

// Rounds to the nearest step in each channel: top 200 over bottom 100 at alpha 128 gives (25600 +
// 12700 + 127) / 255 = 150.
uint32_t Mix(uint32_t top, uint32_t bottom, uint32_t alpha) {
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t t = (top >> shift) & 0xFF;
        const uint32_t b = (bottom >> shift) & 0xFF;
        mixed |= ((t * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return mixed;
}

}  // namespace

Compositor::Compositor(ScreenBuffer& screen) : screen_(screen), target_(&screen.Pixels()) {}

void Compositor::Compose() {
    if (composing_ || !Dirty()) return;
    composing_ = true;
    const RECT area = screen_.TakeDirty();
    coverFrom_ = CoverOf(area);
    // With a cover the desktop fill is skipped, as the cover paints over the whole area anyway.
    if (!coverFrom_) {
        Dc desktop(&screen_.Pixels());
        FillSolidRect(&desktop, area, GetSysColor(COLOR_DESKTOP));
    }
    const std::vector<HWND> tops = Wstate().TopLevels();
    for (HWND top : tops) PaintTree(top, area);
    coverFrom_ = 0;
    // Must be cleared before Present, since a backend may call RenderTopLevel from there and that
    // refuses while composing.
    composing_ = false;
    CurrentBackend().Present(screen_.Pixels(), area);
}

HWND Compositor::CoverOf(const RECT& area) const {
    std::vector<HWND> order;
    for (HWND top : Wstate().TopLevels()) CollectPaintOrder(top, order);
    // Walks the painting order backwards, so the first match is the topmost one and the least has
    // to be painted.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = Wstate().Find(*it);
        if (!w || IsRectEmpty(w->opaque)) continue;
        const RECT client = ClientScreenRectOf(*w);
        // The opaque area is kept in client coordinates; it is moved to the screen and cut to the
        // part of the client area that shows.
        const RECT covered = Intersect(Offset(w->opaque, client.left, client.top), VisibleClipOf(*w, false));
        // The window must cover the area whole: a cover starting at x 10 fails for an area
        // starting at x 0, as the strip between would keep stale pixels.
        if (Intersect(covered, area) != area) continue;
        // A translucent window is blended with what lies beneath it.
        const Window& top = RootOf(*w);
        // Lower windows are not tried after this; returning 0 just means that painting starts from
        // the desktop.
        if ((top.exStyle & WS_EX_LAYERED) && top.alpha < 255) return 0;
        return *it;
    }
    return 0;
}

// The pointer leads into a vector, so it holds only until the next painting is pushed or popped.
Compositor::Painting* Compositor::PaintingOf(HWND hwnd) {
    for (auto it = painting_.rbegin(); it != painting_.rend(); ++it)
        if (it->hwnd == hwnd) return &*it;
    return nullptr;
}

void Compositor::RestoreWindowsAbove(HWND hwnd, const RECT& area) {
    std::vector<HWND> order;
    for (HWND top : Wstate().TopLevels()) CollectPaintOrder(top, order);
    auto at = std::find(order.begin(), order.end(), hwnd);
    if (at == order.end()) return;
    // Starts one past `hwnd`: what follows in painting order is its descendants and the windows
    // above it.
    for (++at; at != order.end(); ++at)
        if (Window* w = Wstate().Find(*at)) Invalidate(Intersect(VisibleClipOf(*w, true), area));
}

bool Compositor::RenderTopLevel(HWND hwnd, Bitmap& out) {
    Window* w = Wstate().Find(hwnd);
    if (!w || w->parent || !IsShown(*w) || composing_) return false;
    const RECT r = ScreenRectOf(*w);
    out.Reset(Width(r), Height(r));
    composing_ = true;
    target_ = &out;
    shift_ = POINT{r.left, r.top};
    const uint8_t alpha = w->alpha;
    w->alpha = 255;  // a window of its own is made translucent by its backend
    PaintTree(hwnd, r);
    // Looked up again because a paint handler may have destroyed the window.
    if ((w = Wstate().Find(hwnd))) w->alpha = alpha;
    target_ = &screen_.Pixels();
    shift_ = POINT{};
    composing_ = false;
    return true;
}

// Turns screen positions into target positions: with `shift_` at (300, 200), screen point (310,
// 205) becomes (10, 5).
Dc Compositor::MakeDc(POINT screenOrigin, const RECT& screenClip) {
    return Dc(target_, POINT{screenOrigin.x - shift_.x, screenOrigin.y - shift_.y},
              Offset(screenClip, -shift_.x, -shift_.y));
}

// Only stops tracking the DC; deleting it is left to the caller, unlike in DropWindowDcs.
bool Compositor::RemoveWindowDc(HDC dc) {
    auto it = std::find(windowDcs_.begin(), windowDcs_.end(), dc);
    if (it == windowDcs_.end()) return false;
    windowDcs_.erase(it);
    return true;
}

void Compositor::DropWindowDcs() {
    for (HDC dc : windowDcs_) DeleteDC(dc);
    windowDcs_.clear();
}

void Compositor::PaintTree(HWND hwnd, const RECT& area) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return;
    const RECT clip = Intersect(VisibleClipOf(*w, true), area);
    if (IsRectEmpty(clip)) return;
    // Windows ahead of the cover, its ancestors included, are walked without painting. Reaching
    // the cover clears `coverFrom_`, and from then on the walk paints normally.
    if (coverFrom_ && hwnd != coverFrom_) {
        // Beneath the cover: only the way down to it is walked.
        const std::vector<HWND> children = w->children;
        for (HWND c : children) PaintTree(c, area);
        return;
    }
    coverFrom_ = 0;
    if (!w->parent && (w->exStyle & WS_EX_LAYERED) && w->alpha < 255) {
        PaintLayered(hwnd, clip, w->alpha);
        return;
    }
    PaintNonClient(*w, clip);
    if (!(w = Wstate().Find(hwnd))) return;
    PaintClient(*w, area);
    if (!(w = Wstate().Find(hwnd))) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) PaintTree(c, area);
}

// Paints the window opaque over a copy of what lies below, then mixes the
// two.
void Compositor::PaintLayered(HWND hwnd, const RECT& area, uint8_t alpha) {
    Bitmap below(Width(area), Height(area));
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::copy_n(screen_.Pixels().Row(y) + area.left, Width(area), below.Row(y - area.top));
    // At 255 the nested PaintTree takes its normal path; with the old value it would come back
    // here without end.
    Wstate().Find(hwnd)->alpha = 255;
    PaintTree(hwnd, area);
    if (Window* w = Wstate().Find(hwnd)) w->alpha = alpha;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* row = screen_.Pixels().Row(y) + area.left;  // only ever on the screen
        const uint32_t* under = below.Row(y - area.top);
        for (int32_t x = 0; x < Width(area); ++x) row[x] = Mix(row[x], under[x], alpha);
    }
}

void Compositor::PaintNonClient(const Window& w, const RECT& clip) {
    // A window without frame insets gets no WM_NCPAINT.
    if (NonClientInsets(w.style, w.exStyle) == RECT{}) return;
    const RECT r = ScreenRectOf(w);
    Dc dc = MakeDc(POINT{r.left, r.top}, clip);
    SendMessageA(w.handle, WM_NCPAINT, reinterpret_cast<WPARAM>(&dc), 0);
}

void Compositor::PaintClient(const Window& w, const RECT& area) {
    const RECT clip = Intersect(VisibleClipOf(w, false), area);
    if (IsRectEmpty(clip)) return;
    const RECT c = ClientScreenRectOf(w);
    Dc dc = MakeDc(POINT{c.left, c.top}, clip);
    const HWND hwnd = w.handle;
    // Lets BeginPaint find this painting during WM_PAINT. The entry points to a local DC, so it
    // must be popped before returning. With the client corner at (50, 40), a clip of (60, 45, 90,
    // 80) is stored as (10, 5, 40, 40).
    painting_.push_back(Painting{hwnd, &dc, Offset(clip, -c.left, -c.top), false});
    SendMessageA(hwnd, WM_PAINT, 0, 0);
    painting_.pop_back();
}

}  // namespace platform
