#include "platform/gdi/ScreenCaps.h"

#include "platform/gdi/Dc.h"
#include "platform/os/ScreenDpi.h"

namespace platform {

// The resolution every DC reports: the screen's.
int DotsPerInch() { return ScreenDotsPerInch(); }

int ScreenLogPixelsY() {
    HDC screen = CreateCompatibleDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    return dpi;
}

}  // namespace platform
