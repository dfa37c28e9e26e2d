#include "platform/gdi/ScreenCaps.h"

namespace platform {

int ScreenLogPixelsY() { return 96; }

}  // namespace platform
