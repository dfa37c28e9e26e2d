/*
 * Registers a window class with default message handling and creates one zero-sized popup of it,
 * whose handle the object keeps until its destructor destroys the window. Find searches by the
 * same class name, so it works without access to the object.
 */
#include "window/ApplicationWindow.h"

#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace window {

using namespace platform;

namespace {

constexpr const char* kApplicationClass = "QXApplication";

void RegisterApplicationClass() {
    WNDCLASSA known;
    // The class outlives the window, so a later TApplicationWindow finds it registered.
    if (GetClassInfoA(kApplicationClass, &known)) return;
    WNDCLASSA app;
    app.lpfnWndProc = &DefWindowProcA;
    app.lpszClassName = kApplicationClass;
    RegisterClassA(&app);
}

}  // namespace

TApplicationWindow::TApplicationWindow() {
    RegisterApplicationClass();
    hwnd_ = CreateWindowExA(0, kApplicationClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0);
}

TApplicationWindow::~TApplicationWindow() { DestroyWindow(hwnd_); }

HWND TApplicationWindow::Find() { return FindWindowA(kApplicationClass, nullptr); }

}  // namespace window
