// The window tree: handles, parents and children, Z order, owners, and the
// messages of creation and destruction.
#include <gtest/gtest.h>

#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;
using testwin::Recorder;

namespace {

// Gives each test a fresh display and message log. The display is declared first, so it is built
// before the log and outlives it.
class WindowTree : public ::testing::Test {
protected:
    headless::Display display;
    Recorder log;
};

}  // namespace

TEST_F(WindowTree, HandlesArePositiveDistinctAndFitIn31Bits) {
    std::vector<HWND> handles;
    const HWND top = MakeTop(RECT{0, 0, 100, 100});
    handles.push_back(top);
    for (int i = 0; i < 50; ++i) handles.push_back(MakeChild(top, RECT{0, 0, 5, 5}));
    // Sorting puts equal handles side by side, so adjacent_find reaching the end proves that all
    // 51 differ.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
    for (HWND h : handles) {
        EXPECT_GT(h, 1);  // never 0 or HWND_BOTTOM
        EXPECT_LE(int64_t(h), 0x7FFFFFFF);
    }
    // A destroyed window's handle is not given to the next window.
    const HWND gone = handles.back();
    DestroyWindow(gone);
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_NE(MakeChild(top, RECT{0, 0, 5, 5}), gone);
}

TEST_F(WindowTree, ChildrenStandInZOrderNewestOnTopAndSetWindowPosReordersThem) {
    const HWND top = MakeTop(RECT{0, 0, 200, 200});
    const HWND a = MakeChild(top, RECT{0, 0, 10, 10});
    const HWND b = MakeChild(top, RECT{0, 0, 10, 10});
    const HWND c = MakeChild(top, RECT{0, 0, 10, 10});
    // The list runs from the top of the Z order to the bottom. Each new child goes in front of its
    // siblings, so a, b, c come back as c, b, a.
    EXPECT_EQ(GetChildWindows(top), (std::vector<HWND>{c, b, a}));
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    // GW_HWNDNEXT steps down the Z order and GW_HWNDPREV steps up, so from a at the bottom the
    // previous window is b.
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);

    // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored, so only the order changes: c, b,
    // a becomes a, c, b.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetChildWindows(top), (std::vector<HWND>{a, c, b}));
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetChildWindows(top), (std::vector<HWND>{c, b, a}));
    // A real window as the second argument means "directly behind this one", so c, b, a becomes c,
    // a, b.
    SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just below c
    EXPECT_EQ(GetChildWindows(top), (std::vector<HWND>{c, a, b}));
    EXPECT_EQ(GetParent(a), top);
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(a, top));
}

TEST_F(WindowTree, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwner) {
    // Created first, so it would end up at the bottom if the topmost style did not hold it above
    // the later windows.
    const HWND topmost = MakeTop(RECT{0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    const HWND owner = MakeTop(RECT{0, 0, 50, 50});
    // Because the style is WS_POPUP and not WS_CHILD, the window passed as parent becomes the
    // owner, and the new window stays top-level.
    const HWND owned = CreateWindowExA(0, testwin::ClassName(), "Owned", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, owner, 0);
    const HWND other = MakeTop(RECT{0, 0, 50, 50});
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner);           // the owner, for a top-level window
    EXPECT_EQ(GetAncestor(owned, GA_PARENT), 0);  // but no parent
    // A new ordinary window comes below the topmost one.
    EXPECT_EQ(GetChildWindows(0), (std::vector<HWND>{topmost, other, owned, owner}));
    // Raising the owner brings its owned window along, above it.
    BringWindowToTop(owner);
    // Before the call the order was topmost, other, owned, owner. The owner and its owned window
    // move up past other as a pair but stop below the topmost window.
    EXPECT_EQ(GetChildWindows(0), (std::vector<HWND>{topmost, owned, owner, other}));
    // Destroying the owner destroys what it owns.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTree, CreationSendsNcCreateCreateSizeMoveThenShowMessages) {
    const HWND top = MakeTop(RECT{10, 20, 110, 120}, WS_POPUP | WS_VISIBLE);
    // Drops what creating the top window logged, so that the checks below start from the child's
    // creation.
    log.Clear();
    const HWND child = MakeChild(top, RECT{5, 6, 45, 36}, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(log.Of(child, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    // WM_SIZE carries width and height, 45 - 5 = 40 and 36 - 6 = 30. WM_MOVE carries the position
    // relative to the parent, 5 and 6, so the parent's own place at 10, 20 does not show up in it.
    EXPECT_EQ(log.Last(child, WM_SIZE)->lParam, MAKELPARAM(40, 30));
    EXPECT_EQ(log.Last(child, WM_MOVE)->lParam, MAKELPARAM(5, 6));
    EXPECT_TRUE(IsWindowVisible(child));
}

// A procedure that refuses to be created at one of the two steps.
LRESULT RefuseNcCreate(HWND h, UINT m, WPARAM w, LPARAM l) { return m == WM_NCCREATE ? 0 : DefWindowProcA(h, m, w, l); }
// The two steps refuse with different values: WM_NCCREATE stops creation by returning 0, but for
// WM_CREATE 0 means go on and -1 means stop.
LRESULT RefuseCreate(HWND h, UINT m, WPARAM w, LPARAM l) { return m == WM_CREATE ? -1 : DefWindowProcA(h, m, w, l); }

TEST_F(WindowTree, CreationFailsWhenNcCreateOrCreateRefusesAndLeavesNoWindow) {
    const std::pair<const char*, WNDPROC> cases[] = {{"RefuseNc", RefuseNcCreate}, {"Refuse", RefuseCreate}};
    for (auto [name, proc] : cases) {
        WNDCLASSA wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        RegisterClassA(&wc);
        // Counting the top-level windows before and after shows that a refused window is also
        // taken out of the tree, which the 0 returned by CreateWindowExA alone would not prove.
        const auto before = GetChildWindows(0).size();
        EXPECT_EQ(CreateWindowExA(0, name, "", WS_POPUP, 0, 0, 10, 10, 0, 0), 0) << name;
        EXPECT_EQ(GetChildWindows(0).size(), before) << name;
    }
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0), 0);
    EXPECT_EQ(CreateWindowExA(0, testwin::ClassName(), "", WS_CHILD, 0, 0, 10, 10, 0, 0), 0)
        << "a child needs a parent";
}

TEST_F(WindowTree, DestroySendsDestroyParentsFirstAndNcDestroyChildrenFirst) {
    const HWND top = MakeTop(RECT{0, 0, 100, 100});
    const HWND child = MakeChild(top, RECT{0, 0, 50, 50});
    const HWND grandchild = MakeChild(child, RECT{0, 0, 10, 10});
    const HWND sibling = MakeChild(top, RECT{0, 0, 50, 50});
    log.Clear();
    ASSERT_TRUE(DestroyWindow(top));
    const auto seq = log.Sequence({WM_DESTROY, WM_NCDESTROY});
    // WM_DESTROY goes from a parent down, siblings in Z order: top, then sibling (the newer
    // child), then child and its grandchild. WM_NCDESTROY goes out once a window's own children
    // are done, so grandchild comes before child and top is last.
    const std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY},       {sibling, WM_DESTROY},      {child, WM_DESTROY},   {grandchild, WM_DESTROY},
        {sibling, WM_NCDESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(seq, expected);
    for (HWND h : {top, child, grandchild, sibling}) EXPECT_FALSE(IsWindow(h));
    // The handle is dead by now, so a second destroy reports failure.
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowTree, ChildrenStillExistDuringTheParentsDestroy) {
    // A window procedure is a plain function pointer and can capture nothing, so the probe shares
    // these with the test as statics.
    static HWND sChild;
    static bool sChildAlive;
    struct Probe {
        static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
            // Asks for both a live handle and an intact parent link, so a child detached before
            // its parent's WM_DESTROY would fail the test too. The child is of another class, so
            // its own WM_DESTROY does not come through here and overwrite the answer.
            if (m == WM_DESTROY) sChildAlive = IsWindow(sChild) && GetParent(sChild) == h;
            return DefWindowProcA(h, m, w, l);
        }
    };
    WNDCLASSA wc;
    wc.lpfnWndProc = Probe::Proc;
    wc.lpszClassName = "DestroyProbe";
    RegisterClassA(&wc);
    const HWND top = CreateWindowExA(0, "DestroyProbe", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
    sChild = MakeChild(top, RECT{0, 0, 5, 5});
    // Reset just before the destroy, so that true can only come from the probe.
    sChildAlive = false;
    DestroyWindow(top);
    EXPECT_TRUE(sChildAlive);
}

TEST_F(WindowTree, FindWindowMatchesClassCaseInsensitivelyAndTextExactly) {
    const HWND top = MakeTop(RECT{0, 0, 10, 10});
    SetWindowTextA(top, "Caption");
    // The class name is given in lower case and still matches, whereas "caption" for "Caption"
    // below finds nothing. A null class name matches windows of any class.
    EXPECT_EQ(FindWindowA("vvtestwindow", "Caption"), top);
    EXPECT_EQ(FindWindowA(nullptr, "Caption"), top);
    EXPECT_EQ(FindWindowA(testwin::ClassName(), "caption"), 0);
    const HWND child = MakeChild(top, RECT{0, 0, 5, 5});
    SetWindowTextA(child, "Inner");
    // FindWindowExA searches the children of the window it is given, while FindWindowA looks at
    // top-level windows only, so the same text is found by one and not by the other.
    EXPECT_EQ(FindWindowExA(top, 0, nullptr, "Inner"), child);
    EXPECT_EQ(FindWindowA(nullptr, "Inner"), 0) << "children are not top-level windows";
}
