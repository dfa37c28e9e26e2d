#pragma once
// Device capabilities of the screen.

namespace platform {

// Dots per inch of every device context (the screen's resolution).
int DotsPerInch();

// Dots per inch of the screen along the vertical axis, as GetDeviceCaps
// reports it for a screen DC (LOGPIXELSY).
int ScreenLogPixelsY();

}  // namespace platform
