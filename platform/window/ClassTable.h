#pragma once
// Window classes: the Windows functions over the process's class table
// (WindowClass.h has the records). Names compare without regard to ASCII
// case, as in Windows.

#include <string>

#include "platform/window/WindowClass.h"
#include "platform/window/WindowTypes.h"

namespace platform {

ATOM RegisterClassA(const WNDCLASSA* wc);
bool UnregisterClassA(const char* name);
bool GetClassInfoA(const char* name, WNDCLASSA* out);
// The class name of a window; empty for no window.
std::string GetClassNameA(HWND hwnd);

}  // namespace platform
