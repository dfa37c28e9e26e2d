/*
 * Paints a track bar in layers, background, channel, ticks, thumb and focus rectangle, so that
 * later parts cover earlier ones. PaintTrackBar is the entry; it wraps the device context in a
 * Frame, and the helpers hand Frame coordinates as for a horizontal bar, which it swaps for a
 * vertical one. Background and focus rectangle bypass Frame, because the client rectangle is
 * already in real window coordinates.
 */
#include "platform/controls/TrackBarPaint.h"

#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SysColors.h"

namespace platform {

namespace {

// Draws in the horizontal frame of the geometry, transposing for a
// vertical bar: a transposed picture keeps its light from the top left.
class Frame {
public:
    Frame(HDC dc, bool transposed) : dc_(dc), t_(transposed) {}
    void Fill(const RECT& r, COLORREF c) const { FillSolidRect(dc_, Map(r), c); }
    void Pixel(int32_t x, int32_t y, COLORREF c) const { SetPixelV(dc_, t_ ? y : x, t_ ? x : y, c); }
    // The side flags must turn together with the rectangle: BF_LEFT becomes BF_TOP and BF_RIGHT
    // becomes BF_BOTTOM. Bits outside BF_RECT, such as BF_MIDDLE, pass through unchanged.
    void Edge(RECT r, unsigned edge, unsigned flags) const {
        r = Map(r);
        if (t_) flags = (flags & ~BF_RECT) | SwapSides(flags & BF_RECT);
        DrawEdge(dc_, &r, edge, flags);
    }

private:
    // Swaps x and y of both corners when transposed: left 2, top 5, right 10, bottom 9 becomes
    // left 5, top 2, right 9, bottom 10.
    RECT Map(const RECT& r) const { return t_ ? RECT{r.top, r.left, r.bottom, r.right} : r; }
    static unsigned SwapSides(unsigned sides) {
        return ((sides & BF_LEFT) ? BF_TOP : 0) | ((sides & BF_TOP) ? BF_LEFT : 0) |
               ((sides & BF_RIGHT) ? BF_BOTTOM : 0) | ((sides & BF_BOTTOM) ? BF_RIGHT : 0);
    }
    HDC dc_;
    bool t_;
};

COLORREF Sys(int index) { return GetSysColor(index); }

void PaintChannel(const Frame& f, const TrackBarLook& look) {
    const TrackBarGeometry& g = *look.geometry;
    f.Edge(g.channel, EDGE_SUNKEN, BF_RECT);
    if (!look.selectionRange) return;
    // The sunken edge is two pixels thick, so the strip starts inside it.
    const RECT inside = Inflate(g.channel, -2, -2);
    f.Fill(inside, Sys(COLOR_WINDOW));
    if (look.selStart >= look.selEnd) return;
    // A fill leaves out its right edge, so the +1 takes in the centre pixel of selEnd: centres 20
    // and 50 colour columns 20 to 50.
    const int32_t from = g.CentreOf(look.selStart), to = g.CentreOf(look.selEnd) + 1;
    f.Fill(RECT{from, inside.top, to, inside.bottom}, Sys(COLOR_HIGHLIGHT));
}

void PaintTicks(const Frame& f, const TrackBarLook& look) {
    const TrackBarGeometry& g = *look.geometry;
    for (const int32_t pos : look.ticks) {
        const int32_t x = g.CentreOf(pos);
        if (g.ticksAbove) f.Fill(RECT{x, g.tickAboveY, x + 1, g.tickAboveY + kTickLength}, Sys(COLOR_BTNTEXT));
        if (g.ticksBelow) f.Fill(RECT{x, g.tickBelowY, x + 1, g.tickBelowY + kTickLength}, Sys(COLOR_BTNTEXT));
    }
}

// The pointed end of the thumb: rows narrowing by one pixel on each side,
// light on the left diagonal, shadows on the right one. `step` is +1 for a
// point growing downwards from `y`, -1 for one growing upwards.
void PaintTip(const Frame& f, const RECT& thumb, int32_t y, int32_t step, int32_t rows) {
    // For a thumb from 0 to 11 with 5 rows, the first row spans columns 0 to 10 and the last 4 to
    // 6.
    for (int32_t i = 0; i < rows; ++i, y += step) {
        const int32_t x0 = thumb.left + i, x1 = thumb.right - 1 - i;
        if (x0 > x1) break;
        if (x1 - x0 > 1) f.Fill(RECT{x0 + 1, y, x1 - 1, y + 1}, Sys(COLOR_BTNFACE));
        if (x1 - 1 > x0) f.Pixel(x1 - 1, y, Sys(COLOR_BTNSHADOW));
        f.Pixel(x1, y, Sys(COLOR_3DDKSHADOW));
        f.Pixel(x0, y, Sys(COLOR_BTNHIGHLIGHT));
    }
}

void PaintThumb(const Frame& f, const TrackBarGeometry& g) {
    const RECT& t = g.thumb;
    const int32_t tip = Width(t) / 2;
    switch (g.point) {
    case ThumbPoint::Down:
        // The side facing the tip gets no edge, or a line would cut the body from its point. A
        // thumb 11 wide gives a tip of 5 rows, taken from the thumb's own height.
        f.Edge(RECT{t.left, t.top, t.right, t.bottom - tip}, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
        PaintTip(f, t, t.bottom - tip, +1, tip);
        break;
    case ThumbPoint::Up:
        f.Edge(RECT{t.left, t.top + tip, t.right, t.bottom}, EDGE_RAISED, BF_LEFT | BF_BOTTOM | BF_RIGHT | BF_MIDDLE);
        // Starts on the row just above the body and climbs, so the last row lands on the thumb's
        // top.
        PaintTip(f, t, t.top + tip - 1, -1, tip);
        break;
    default: f.Edge(t, EDGE_RAISED, BF_RECT | BF_MIDDLE); break;
    }
}

}  // namespace

void PaintTrackBar(HDC dc, const TrackBarLook& look) {
    if (dc == nullptr || look.geometry == nullptr) return;
    if (!look.transparent) FillSolidRect(dc, look.client, look.background);
    const Frame f(dc, look.geometry->vertical);
    PaintChannel(f, look);
    PaintTicks(f, look);
    if (look.thumb) PaintThumb(f, *look.geometry);
    if (look.focused) DrawFocusRect(dc, &look.client);
}

}  // namespace platform
