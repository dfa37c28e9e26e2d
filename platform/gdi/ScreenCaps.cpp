#include "platform/gdi/ScreenCaps.h"

#include "platform/os/ScreenDpi.h"

namespace platform {

// The resolution every DC reports: the screen's.
int DotsPerInch() { return ScreenDotsPerInch(); }

}  // namespace platform
