/*
 * Hands out device contexts that draw straight onto the compositor's screen bitmap. MakeDc
 * composes the screen, sets the origin and clip for the window and registers the DC; ReleaseDC
 * unregisters it, repairs the windows above and frees it.
 */
#include "platform/window/WindowDc.h"

#include "platform/window/Compositor.h"
#include "platform/window/Layout.h"
#include "platform/window/WindowState.h"
#include "platform/window/WindowSystem.h"

namespace platform {

namespace {

HDC MakeDc(HWND hwnd, bool withFrame) {
    Compositor& screen = Ws().Screen();
    // Composing comes before the lookup, so no Window pointer is held across it.
    screen.Compose();
    Bitmap* target = &screen.ScreenBitmap();
    HDC dc = nullptr;
    if (hwnd == 0) {
        dc = CreateSurfaceDC(target, POINT{0, 0}, target->Bounds());
    } else {
        Window* w = Wstate().Find(hwnd);
        if (!w) return nullptr;
        const RECT area = withFrame ? ScreenRectOf(*w) : ClientScreenRectOf(*w);
        dc = CreateSurfaceDC(target, POINT{area.left, area.top}, VisibleClipOf(*w, withFrame));
    }
    screen.AddWindowDc(dc);
    return dc;
}

}  // namespace

HDC GetDC(HWND hwnd) { return MakeDc(hwnd, false); }

HDC GetWindowDC(HWND hwnd) { return MakeDc(hwnd, true); }

int ReleaseDC(HWND hwnd, HDC dc) {
    Compositor& screen = Ws().Screen();
    if (!dc || !screen.RemoveWindowDc(dc)) return 0;
    // Must run before DeleteDC, as it reads the DC's clip; a DC that drew nothing needs no repair.
    if (hwnd != 0 && dc->Drawn()) screen.RestoreWindowsAbove(hwnd, dc->DeviceClip());
    DeleteDC(dc);
    return 1;
}

}  // namespace platform
