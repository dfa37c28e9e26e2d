#pragma once
// The application icon "QRXA": a small grid of dark and light cells, as the
// program shows a sampled frame, drawn at 16, 32, 48 and 64 pixels square.

#include "platform/gdi/Bitmap.h"
#include "platform/window/WindowTypes.h"

// Draws the icon picture at a size (16 to 64 pixels square).
void DrawAppIcon(platform::Bitmap& picture, int32_t size);
// Registers "QRXA" with its pictures (once), makes it the program's icon
// (the one a box without an owner shows) and returns its handle.
platform::HICON RegisterAppIcon();
