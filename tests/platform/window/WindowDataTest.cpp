// What a window carries: subclassing through GWLP_WNDPROC, styles, ids,
// user data, extra bytes, text and properties.
#include <gtest/gtest.h>

#include <vector>

#include "platform/os/Cp1251.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;

namespace {

// Records the order in which the two procedures see WM_APP. It is shared by all tests here, so
// SetUp and the steps inside a test clear it before a new trail is compared.
std::vector<const char*> gTrail;
// Filter forwards through this pointer, so it must hold the replaced procedure before any message
// reaches Filter.
WNDPROC gPrevious = nullptr;

// Installed in front of the control's own procedure, as the element base
// does: sees every message first, swallows one kind, passes the rest on.
LRESULT Filter(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_APP) {
        gTrail.push_back("filter");
        // Returning before CallWindowProcA keeps Control from seeing the message: wParam 1 gives
        // 99 and the trail "filter", while wParam 0 goes on to Control and gives 7.
        if (w == 1) return 99;  // handled here
    }
    return CallWindowProcA(gPrevious, h, m, w, l);
}

LRESULT Control(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_APP) {
        gTrail.push_back("control");
        return 7;
    }
    return DefWindowProcA(h, m, w, l);
}

class WindowData : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc;
        wc.lpfnWndProc = Control;
        // Room for two values, at offsets 0 and sizeof(LONG_PTR). With an 8-byte LONG_PTR these
        // are 0 and 8, and offset 16 is the first one past the end.
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        wc.lpszClassName = "SubclassedControl";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "SubclassedControl", "text", WS_POPUP, 0, 0, 10, 10, 0, 0);
        gTrail.clear();
    }
    headless::Display display;
    HWND hwnd = 0;
};

}  // namespace

TEST_F(WindowData, SubclassingPutsANewProcedureInFrontOfTheOldOne) {
    // The call returns the value it replaces, which is how the old procedure is obtained for
    // forwarding and for putting it back later.
    gPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Filter)));
    EXPECT_EQ(gPrevious, &Control);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Filter));
    EXPECT_EQ(SendMessageA(hwnd, WM_APP, 0, 0), 7);
    EXPECT_EQ(gTrail, (std::vector<const char*>{"filter", "control"}));
    gTrail.clear();
    EXPECT_EQ(SendMessageA(hwnd, WM_APP, 1, 0), 99);
    EXPECT_EQ(gTrail, (std::vector<const char*>{"filter"}));
    // Putting the old procedure back undoes it.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPrevious));
    gTrail.clear();
    // Sends wParam 1 on purpose: Filter would swallow it, so "control" in the trail shows that
    // Filter is out of the path.
    SendMessageA(hwnd, WM_APP, 1, 0);
    EXPECT_EQ(gTrail, (std::vector<const char*>{"control"}));
}

TEST_F(WindowData, LongValuesAndExtraBytesKeepWhatWasSet) {
    // The result is the previous value, 0 for user data that nobody has set yet.
    EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 1234);
    // Indexes from 0 up address the class's extra bytes, while the GWL constants are negative and
    // name built-in values.
    SetWindowLongPtrA(hwnd, 0, -5);
    SetWindowLongPtrA(hwnd, sizeof(LONG_PTR), 6);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, 0), -5);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, sizeof(LONG_PTR)), 6);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, 2 * sizeof(LONG_PTR)), 0) << "beyond the extra bytes";
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    EXPECT_EQ(uint32_t(style) & WS_POPUP, WS_POPUP);
    // ORs into the style just read, since the call replaces the whole value and would otherwise
    // drop WS_POPUP.
    SetWindowLongPtrA(hwnd, GWL_STYLE, style | 0x8000);
    EXPECT_EQ(uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)) & 0x8000u, 0x8000u);
}

TEST_F(WindowData, TextGoesThroughSetTextAndGetText) {
    EXPECT_EQ(GetWindowTextString(hwnd), "text");
    SetWindowTextA(hwnd, "Обучение"_cp);
    EXPECT_EQ(GetWindowTextString(hwnd), std::string("Обучение"_cp));
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 8);
    char small[4];
    // Four bytes hold three characters and the terminating zero, and the returned count leaves the
    // zero out.
    EXPECT_EQ(GetWindowTextA(hwnd, small, sizeof small), 3);
    EXPECT_EQ(std::string(small), std::string("Обучение"_cp).substr(0, 3));
}

TEST_F(WindowData, PropertiesAreNamedValuesUntilRemoved) {
    EXPECT_TRUE(SetPropA(hwnd, "element", 77));
    EXPECT_EQ(GetPropA(hwnd, "element"), 77);
    EXPECT_EQ(GetPropA(hwnd, "other"), 0);
    EXPECT_EQ(RemovePropA(hwnd, "element"), 77);
    EXPECT_EQ(GetPropA(hwnd, "element"), 0);
}
