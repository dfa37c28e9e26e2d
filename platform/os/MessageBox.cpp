/*
 * Writes a message to standard error as "caption: text", converted from Windows-1251 to UTF-8, and
 * answers IDOK without waiting; the main window is one stored handle.
 */
#include "platform/os/MessageBox.h"

#include <cstdio>
#include <string>

#include "platform/text/Cp1251.h"

namespace platform {

namespace {
HWND gMainWindow = 0;
}

int MessageBoxA(HWND, std::string_view text, std::string_view caption, unsigned) {
    const std::string line = cp1251::ToUtf8(caption) + ": " + cp1251::ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
    return IDOK;
}

HWND ApplicationMainWindow() { return gMainWindow; }
void SetApplicationMainWindow(HWND wnd) { gMainWindow = wnd; }

}  // namespace platform
