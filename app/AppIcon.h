#pragma once
// The application icon "QRXA": a small grid of dark and light cells, as the
// program shows a sampled frame, drawn at 16 x 16 and 32 x 32.

#include "platform/gdi/Bitmap.h"
#include "platform/window/Types.h"

// Draws the icon picture at a size (16 or 32 pixels square).
void DrawAppIcon(platform::Bitmap& picture, int32_t size);
// Registers "QRXA" with both pictures (once) and returns its handle.
platform::HICON RegisterAppIcon();
