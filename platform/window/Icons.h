#pragma once
// Icon resources: pictures of a few sizes under one name, handed out as
// icon handles (LoadIconA). Windows carry them through WM_SETICON; the
// compositor and the display backends ask for the picture of a size to
// draw a caption or a taskbar entry.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Registers (or replaces) the pictures of an icon under a name and returns
// its handle; the pictures are copied.
HICON RegisterIconResource(std::string_view name, const std::vector<const Bitmap*>& pictures);
// The handle of a registered icon, 0 for an unknown name. Names compare
// without regard to ASCII case.
HICON LoadIconA(HINSTANCE module, const char* name);
// The picture of the icon closest in size to `size` pixels wide; null for
// an unknown handle.
const Bitmap* IconPicture(HICON icon, int32_t size);
// Every picture of the icon, in the order they were registered; empty for
// an unknown handle.
std::vector<const Bitmap*> IconPictures(HICON icon);

// The program's own icon: what a window shows on the desktop when neither
// it nor any of its owners has an icon (a message box shown before any
// window exists), as a program's first icon resource on Windows. 0 until
// set.
void SetApplicationIcon(HICON icon);
HICON ApplicationIcon();

}  // namespace platform
