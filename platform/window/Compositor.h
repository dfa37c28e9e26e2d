#pragma once
// The compositor: the painting of every visible window into the screen
// bitmap (ScreenBuffer.h).
//
// Windows mark areas of the screen dirty (they move, show, hide, or are
// invalidated); the message loop asks the compositor to compose when it has
// no posted message left. Composing repaints the dirty area from the bottom
// up, painter's fashion: the desktop colour, then each visible top-level
// window from the bottom of the Z order to the top, each followed by its
// children from the bottom up. A window is painted with WM_NCPAINT (its
// frame; wParam is a DC over the whole window) and WM_PAINT (its client
// area; BeginPaint hands out a DC clipped to the window's visible part of
// the dirty area, after WM_ERASEBKGND). Layered top-level windows are
// blended over what lies below them. Where a window that covers the whole
// dirty area whatever lies beneath it (its opaque area, SetOpaqueArea)
// shows all of that area, composing starts at that window: nothing painted
// before it would show. The finished area goes to the backend's Present.

#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/ScreenBuffer.h"
#include "platform/window/WindowTypes.h"

namespace platform {

struct Window;

class Compositor {
public:
    // Paints into `screen`, which the window state keeps.
    explicit Compositor(ScreenBuffer& screen);
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    Bitmap& ScreenBitmap() { return screen_.Pixels(); }
    void Invalidate(const RECT& area) { screen_.Invalidate(area); }
    bool Dirty() const { return screen_.Dirty(); }
    // Repaints the dirty area and presents it. Does nothing while composing
    // already (a paint handler asking for a screen DC).
    void Compose();
    bool Composing() const { return composing_; }

    // The painting under way for a window, for BeginPaint: its client DC,
    // the area being painted in client coordinates, and whether the
    // background was erased yet. Null when the window is not being painted.
    struct Painting {
        HWND hwnd = 0;
        HDC dc = nullptr;
        RECT rcPaint{};
        bool erased = false;
    };
    Painting* PaintingOf(HWND hwnd);

    // Paints one top-level window alone, frame and children included, into
    // `out` (resized to the window): what a backend that shows each
    // top-level window as a window of its own presents. False for a window
    // that is not a shown top-level window.
    bool RenderTopLevel(HWND hwnd, Bitmap& out);

    // The windows painted after `hwnd` (above it, or its descendants) that
    // overlap `area` are marked dirty, so the next compose puts them back
    // over whatever was drawn there through a window DC.
    void RestoreWindowsAbove(HWND hwnd, const RECT& area);

    // Device contexts handed out by GetDC and GetWindowDC, until ReleaseDC.
    void AddWindowDc(HDC dc) { windowDcs_.push_back(dc); }
    bool RemoveWindowDc(HDC dc);
    void DropWindowDcs();

private:
    // The topmost window that covers `area` whole whatever lies beneath it,
    // 0 when there is none.
    HWND CoverOf(const RECT& area) const;
    void PaintTree(HWND hwnd, const RECT& area);
    void PaintLayered(HWND hwnd, const RECT& area, uint8_t alpha);
    void PaintNonClient(const Window& w, const RECT& clip);
    void PaintClient(const Window& w, const RECT& area);

    // Where painting goes: the screen, or a window's own bitmap while
    // RenderTopLevel runs, whose (0, 0) lies at `shift_` on the screen.
    Dc MakeDc(POINT screenOrigin, const RECT& screenClip);

    ScreenBuffer& screen_;
    Bitmap* target_;
    POINT shift_{};
    bool composing_ = false;
    HWND coverFrom_ = 0;  // while composing: the cover not reached yet
    std::vector<Painting> painting_;
    std::vector<HDC> windowDcs_;
};

}  // namespace platform
