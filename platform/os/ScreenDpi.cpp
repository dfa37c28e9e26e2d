#include "platform/os/ScreenDpi.h"

namespace platform {

// The layout was drawn for 96 dots per inch, and no display of ours says
// otherwise.
int ScreenDotsPerInch() { return 96; }

}  // namespace platform
