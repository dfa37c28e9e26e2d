/*
 * Picks a device context and size for the screen or for one window, copies the pixels into a local
 * bitmap and fires it. The context stays held while OnResult runs and is released afterwards.
 */
#include "imaging/qxScreenShort.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowDc.h"

void TQXScreenShort::Grab(TData& data, uint16_t) {
    const platform::HWND window = ReadInteger(data, Window, 0);
    platform::HDC source = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    if (window == 0) {
        source = platform::GetDC(0);
        width = platform::GetSystemMetrics(platform::SM_CXSCREEN);
        height = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    } else {
        platform::RECT rect;
        // A handle that is no window gives no picture: nothing is fired.
        if (!platform::GetWindowRect(window, &rect)) return;
        // A window DC starts at the frame's corner, so it matches the size taken from
        // GetWindowRect: left 100 and right 420 give width 320.
        source = platform::GetWindowDC(window);
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    if (!source) return;
    {
        platform::Bitmap shot(width, height);
        if (!shot.Empty()) {
            platform::BitBlt(CanvasOf(shot), 0, 0, width, height, source, 0, 0, platform::SRCCOPY);
            FireBitmap(OnResult, &shot);
        }
    }
    // Also reached when the bitmap was empty; window must be the handle the context was obtained
    // with, 0 for the screen.
    platform::ReleaseDC(window, source);
}
