#pragma once
// Bitmap resources by name. The program registers its pictures once at
// start-up (from BMP bytes or from a bitmap), and LoadBitmapA hands out a
// fresh copy of one, as Windows loads a bitmap resource of the executable.
// Names compare without regard to ASCII case, as resource names do.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// Registers (or replaces) the picture under the name.
void RegisterBitmapResource(std::string_view name, const Bitmap& picture);
// The same from BMP bytes (a file or a packed DIB); false, and nothing
// registered, when the bytes are not a supported picture.
bool RegisterBitmapResource(std::string_view name, std::span<const uint8_t> bmp);
// Forgets every registered picture (for tests).
void ClearBitmapResources();

// A new screen-compatible bitmap with the picture of that name, owned by
// the caller (DeleteObject, or a bitmap's TakeOver); null for an unknown
// name. The module is ignored: the program has one.
HBITMAP LoadBitmapA(HINSTANCE module, const char* name);

}  // namespace platform
