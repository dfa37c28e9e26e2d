/*
 * Checks for null arguments and unknown handles, then passes the work to the class table in the
 * window state.
 */
#include "platform/window/ClassTable.h"

#include "platform/window/WindowState.h"

namespace platform {

ATOM RegisterClassA(const WNDCLASSA* wc) { return wc ? Wstate().Classes().Register(*wc) : 0; }

bool UnregisterClassA(const char* name) { return name && Wstate().Classes().Unregister(name); }

bool GetClassInfoA(const char* name, WNDCLASSA* out) {
    if (!name || !out) return false;
    auto cls = Wstate().Classes().Find(name);
    if (!cls) return false;
    out->style = cls->style;
    out->lpfnWndProc = cls->proc;
    out->cbWndExtra = cls->wndExtra;
    out->hIcon = cls->icon;
    out->hCursor = cls->cursor;
    out->hbrBackground = cls->background;
    // Borrowed from the class record's own string: copy the name if it must outlive the record.
    out->lpszClassName = cls->name.c_str();
    return true;
}

std::string GetClassNameA(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    return w ? w->cls->name : std::string();
}

}  // namespace platform
