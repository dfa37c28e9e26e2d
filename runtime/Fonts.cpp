#include "runtime/Fonts.h"

#include "platform/os/ScreenDpi.h"

namespace {
// The screen's dots per inch, read once (GUI thread).
int32_t gLogPixelsY = 0;
}  // namespace

TFontRec MakeFont(const AnsiString& name, uint8_t size, uint8_t style, uint32_t color, uint8_t charSet) {
    return TFontRec{name, size, style, color, charSet};
}

int32_t PointsToHeight(int32_t points) {
    if (gLogPixelsY == 0) gLogPixelsY = platform::ScreenDotsPerInch();
    return (points * gLogPixelsY + 36) / -72;
}
