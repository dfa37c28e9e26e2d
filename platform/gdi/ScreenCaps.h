#pragma once
// Device capabilities of the screen.

namespace platform {

// Dots per inch of every device context (the screen's resolution).
int DotsPerInch();

}  // namespace platform
