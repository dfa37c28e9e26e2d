/*
 * Turns invalidation requests into dirty screen areas and hands out the DC for painting.
 * BeginPaint and EndPaint have two paths: within a compositor paint they use its DC, otherwise
 * they get and release one of their own.
 */
#include "platform/window/Paint.h"

#include "platform/window/Compositor.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/SendMessage.h"
#include "platform/window/WindowDc.h"
#include "platform/window/WindowState.h"
#include "platform/window/WindowSystem.h"

namespace platform {

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
    (void)erase;
    if (hwnd == 0) {
        Compositor& screen = Ws().Screen();
        screen.Invalidate(screen.ScreenBitmap().Bounds());
        return true;
    }
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    const RECT client = ClientScreenRectOf(*w);
    // With the client area at (50, 80), {10, 10, 20, 20} becomes {60, 90, 70, 100}. The cut below
    // keeps a hidden or covered-off part from dirtying the screen.
    RECT area = rect ? Offset(*rect, client.left, client.top) : client;
    InvalidateScreen(Intersect(area, VisibleClipOf(*w, false)));
    return true;
}

void SetOpaqueArea(HWND hwnd, const RECT& area) {
    if (Window* w = Wstate().Find(hwnd)) w->opaque = IsRectEmpty(area) ? RECT{} : area;
}

bool UpdateWindow(HWND hwnd) {
    if (hwnd != 0 && !Wstate().Find(hwnd)) return false;
    Ws().Screen().Compose();
    return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!ps) return nullptr;
    *ps = PAINTSTRUCT{};
    if (Compositor::Painting* p = Ws().Screen().PaintingOf(hwnd)) {
        if (!p->erased) {
            // Set before sending, so a BeginPaint called inside the WM_ERASEBKGND handler does not
            // send it again.
            p->erased = true;
            ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(p->dc), 0) == 0;
        }
        ps->hdc = p->dc;
        ps->rcPaint = p->rcPaint;
        return p->dc;
    }
    Window* w = Wstate().Find(hwnd);
    if (!w) return nullptr;
    ps->rcPaint = ClientRectOf(*w);
    ps->hdc = GetDC(hwnd);
    return ps->hdc;
}

bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return false;
    Compositor::Painting* p = Ws().Screen().PaintingOf(hwnd);
    // This DC belongs to the compositor's paint and must not be released here; only one from GetDC
    // goes on to ReleaseDC.
    if (p && p->dc == ps->hdc) return true;
    return ReleaseDC(hwnd, ps->hdc) != 0;
}

}  // namespace platform
