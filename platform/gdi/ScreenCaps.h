#pragma once
// Device capabilities of the screen.

namespace platform {

// Dots per inch of the screen along the vertical axis (LOGPIXELSY).
int ScreenLogPixelsY();

}  // namespace platform
