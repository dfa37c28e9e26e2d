#include "platform/gdi/ScreenCaps.h"

#include "platform/gdi/Dc.h"

namespace platform {

// The vertical resolution every DC reports. The screen has 96 dots per inch.
int DotsPerInch() { return 96; }

int ScreenLogPixelsY() {
    HDC screen = CreateCompatibleDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    return dpi;
}

}  // namespace platform
