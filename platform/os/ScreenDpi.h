#pragma once
// The screen's resolution, a setting of the system as on the desktop the
// elements were made for: what every device context reports as its dots
// per inch, and what the element runtime turns font points into pixels
// with.

namespace platform {

// Dots per inch of the screen, on both axes.
int ScreenDotsPerInch();

}  // namespace platform
