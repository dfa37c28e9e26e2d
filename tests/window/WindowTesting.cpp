/*
 * Supplies the control window and the started form that the element tests drive. Setup of the test
 * element creates its control at zero size and enters it in a map from handle to element before
 * the base Setup runs. The window procedure uses that map to record the characters and key-downs
 * that get through. The fixture keeps events on for its lifetime, and its makers run the display
 * until it is idle, so pending messages are handled before a test goes on.
 */
#include "WindowTesting.h"

#include <climits>
#include <map>

#include "platform/window/ClassTable.h"
#include "platform/window/Cursor.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace wtest {

using namespace platform;

namespace {

constexpr const char* kTestClass = "VvElementTest";

std::map<HWND, TestWin*>& Owners() {
    static std::map<HWND, TestWin*> owners;
    return owners;
}

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto it = Owners().find(hwnd);
    if (it != Owners().end()) {
        if (msg == WM_CHAR) it->second->chars += char(wParam);
        if (msg == WM_KEYDOWN) it->second->keysDown.push_back(int32_t(wParam));
        // WM_NCDESTROY is the last message a window gets, so no entry is left for a later window
        // with the same handle value.
        if (msg == WM_NCDESTROY) Owners().erase(it);
    }
    // The handle is kept as a window property, so WM_GETFONT returns the very one that was set.
    if (msg == WM_SETFONT) return SetPropA(hwnd, "font", LONG_PTR(wParam)), 0;
    if (msg == WM_GETFONT) return GetPropA(hwnd, "font");
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterTestClass() {
    WNDCLASSA known;
    if (GetClassInfoA(kTestClass, &known)) return;
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TestProc;
    wc.hCursor = IDC_ARROW;
    wc.lpszClassName = kTestClass;
    RegisterClassA(&wc);
}

}  // namespace

void TestWin::Setup() {
    RegisterTestClass();
    SetControl(CreateWindowExA(0, kTestClass, "", WS_CHILD | WS_TABSTOP, 0, 0, 0, 0, ParentWindow(), 0));
    // Messages sent during creation come before this entry exists, and the procedure handles them
    // without an element.
    Owners()[Control()] = this;
    TQXWin::Setup();
}

WindowTest::WindowTest() {
    SetStarted(false);
    EnableEvents();
}

WindowTest::~WindowTest() { DisableEvents(); }

std::unique_ptr<TQXMainForm> WindowTest::MakeForm(int32_t left, int32_t top, int32_t width, int32_t height) {
    auto form = std::make_unique<TQXMainForm>(0);
    form->Left = left;
    form->Top = top;
    form->Width = width;
    form->Height = height;
    form->Opacity = 255;
    form->BorderStyle(2);
    form->Setup();
    form->Start();
    display.RunUntilIdle();
    return form;
}

std::unique_ptr<TestWin> WindowTest::MakeTestWin(HWND parent, int32_t left, int32_t top, int32_t width,
                                                 int32_t height) {
    auto win = std::make_unique<TestWin>(parent);
    win->Left = left;
    win->Top = top;
    win->Width = width;
    win->Height = height;
    win->Setup();
    display.RunUntilIdle();
    return win;
}

}  // namespace wtest
