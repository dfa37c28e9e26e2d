// Window snapshots: the screen's size for window 0, the outer rectangle of
// a window otherwise, and what the screen shows there (children and
// windows that cover it).
#include "imaging/qxScreenShort.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Fill.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/support/HeadlessDisplay.h"

namespace {

using namespace platform;

// Paints its client area in the colour kept in GWLP_USERDATA.
LRESULT SolidProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The rectangle is larger than any window made here; the paint DC clips it to the client
        // area.
        FillSolidRect(dc, RECT{0, 0, 1000, 1000}, COLORREF(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// One copy per fired bitmap, taken during the call because the event carries only a reference. An
// empty list means that nothing fired.
struct Shot {
    std::vector<std::unique_ptr<Bitmap>> copies;
    void In(TData& data, uint16_t) {
        copies.push_back(std::make_unique<Bitmap>());
        copies.back()->Assign(*static_cast<Bitmap*>(data.Ref));
    }
};

class ScreenShort : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc;
        wc.lpfnWndProc = &SolidProc;
        wc.lpszClassName = "VvSolid";
        RegisterClassA(&wc);
        grab.OnResult = MakeLink<&Shot::In>(0, &shot);
        EnableEvents();
    }
    void TearDown() override { DisableEvents(); }

    HWND Make(HWND parent, RECT r, COLORREF color, uint32_t style) {
        // The rectangle holds edges, while the call wants width and height. Its corner is relative
        // to the parent, or to the screen when parent is 0.
        HWND w = CreateWindowExA(0, "VvSolid", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, 0);
        SetWindowLongPtrA(w, GWLP_USERDATA, LONG_PTR(color));
        // The colour can be stored only once the window exists, so a repaint is requested to show
        // it.
        InvalidateRect(w, nullptr, true);
        return w;
    }

    // The fixed size gives the whole-screen test its expected 640 x 480.
    headless::Display display{SIZE{640, 480}};
    TQXScreenShort grab;
    Shot shot;
};

TEST_F(ScreenShort, WindowZeroGivesTheWholeScreen) {
    FireInteger(MakeLink<&TQXScreenShort::Grab>(0, &grab), 0);
    ASSERT_EQ(shot.copies.size(), 1u);
    EXPECT_EQ(shot.copies[0]->Width(), 640);
    EXPECT_EQ(shot.copies[0]->Height(), 480);
}

TEST_F(ScreenShort, SnapshotShowsChildrenAndWhateverCoversTheWindow) {
    HWND host = Make(0, RECT{50, 40, 150, 120}, RGB(255, 0, 0), WS_POPUP | WS_VISIBLE);
    Make(host, RECT{10, 10, 30, 30}, RGB(0, 255, 0), WS_CHILD | WS_VISIBLE);
    // Made last, so it lies above the host. Its corner (120, 100) is (70, 60) in the host's
    // snapshot, which is why (90, 70) must be blue, while (15, 15) falls in the green child.
    HWND cover = Make(0, RECT{120, 100, 200, 200}, RGB(0, 0, 255), WS_POPUP | WS_VISIBLE);
    // The snapshot takes what is on the screen, so the windows must have painted first.
    display.RunUntilIdle();

    FireInteger(MakeLink<&TQXScreenShort::Grab>(0, &grab), host);
    ASSERT_EQ(shot.copies.size(), 1u);
    const Bitmap& b = *shot.copies[0];
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 80);
    EXPECT_EQ(b.PixelAt(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(b.PixelAt(15, 15), RGB(0, 255, 0));
    EXPECT_EQ(b.PixelAt(90, 70), RGB(0, 0, 255));
    DestroyWindow(cover);
    DestroyWindow(host);
}

TEST_F(ScreenShort, HandleThatIsNoWindowFiresNothing) {
    // Not zero, so this is not the whole-screen case; an unknown handle must give no bitmap at
    // all.
    FireInteger(MakeLink<&TQXScreenShort::Grab>(0, &grab), 123456);
    EXPECT_TRUE(shot.copies.empty());
}

}  // namespace
