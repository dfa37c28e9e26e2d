// The composed screen: windows painted bottom to top with their children,
// and the window and screen DCs that read it back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/Stretch.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/TextOut.h"
#include "platform/window/Compositor.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/HeadlessBackend.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowDc.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;
using testwin::SetFill;

namespace {

// Sets up a small stack of coloured windows on a headless display, changes or draws on it, and
// checks which colour ends up at chosen pixels. Pixels are read from the composed screen, from a
// window or screen DC, or from a snapshot bitmap. Running the loop until idle delivers pending
// paints, puts covering windows back and presents the result, so several tests compare state
// before and after it. Screen, window and client coordinates are all in use; for the frameless
// base window the last two coincide and lie 10 pixels off the screen's.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A red frameless window at (10, 10) 100 × 100 with a blue child at
// (20, 20) 40 × 40, partly covered by a green window at (80, 80).
class ComposedScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Creation order matters: the cover is made after the base and therefore lies above it.
        base = MakeTop(RECT{10, 10, 110, 110}, WS_POPUP | WS_VISIBLE);
        SetFill(base, kRed);
        child = MakeChild(base, RECT{20, 20, 60, 60});
        SetFill(child, kBlue);
        cover = MakeTop(RECT{80, 80, 180, 180}, WS_POPUP | WS_VISIBLE);
        SetFill(cover, kGreen);
        // The first paints are done here, so tests that count presents or paint messages start
        // from a settled screen.
        display.RunUntilIdle();
    }

    // What a snapshot of a window shows: GetWindowDC, BitBlt into a new
    // bitmap of the window's size, ReleaseDC.
    std::unique_ptr<Bitmap> Snapshot(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        auto shot = std::make_unique<Bitmap>(Width(r), Height(r));
        // The window DC starts at the outer corner of the window, frame included, matching the
        // size from GetWindowRect. Copying from (0, 0) therefore takes the whole window.
        HDC source = GetWindowDC(hwnd);
        HDC target = CreateBitmapDC(shot.get());
        BitBlt(target, 0, 0, Width(r), Height(r), source, 0, 0, SRCCOPY);
        // Deleting the DC leaves the bitmap alone; shot still owns it and is returned afterwards.
        DeleteDC(target);
        ReleaseDC(hwnd, source);
        return shot;
    }

    // As a member it is constructed before SetUp runs, so the display exists before the first
    // window is made.
    headless::Display display{SIZE{400, 300}};
    HWND base = 0, child = 0, cover = 0;
};

}  // namespace

TEST_F(ComposedScreen, ASnapshotOfAWindowShowsItsChildrenAndTheWindowCoveringIt) {
    const auto shot = Snapshot(base);
    EXPECT_EQ(shot->Width(), 100);
    EXPECT_EQ(shot->PixelAt(5, 5), kRed);
    EXPECT_EQ(shot->PixelAt(30, 30), kBlue) << "the child window";
    // Right and bottom edges are exclusive: the child spans 20 to 59, so 59 is its last pixel and
    // 60 belongs to the base again.
    EXPECT_EQ(shot->PixelAt(59, 59), kBlue);
    EXPECT_EQ(shot->PixelAt(60, 60), kRed);
    EXPECT_EQ(shot->PixelAt(69, 69), kRed);
    EXPECT_EQ(shot->PixelAt(70, 70), kGreen) << "the covering window, at screen (80, 80)";
    EXPECT_EQ(shot->PixelAt(99, 99), kGreen);
}

TEST_F(ComposedScreen, HidingOrMovingTheCoverShowsWhatIsBelow) {
    ShowWindow(cover, SW_HIDE);
    // Snapshot pixel (80, 80) is screen (90, 90), which the cover hid before.
    EXPECT_EQ(Snapshot(base)->PixelAt(80, 80), kRed);
    EXPECT_EQ(display.Pixel(POINT{150, 150}), GetSysColor(COLOR_DESKTOP));
    // Hiding the active cover activated the base, which came to the top.
    ShowWindow(cover, SW_SHOWNA);
    // The cover now spans screen 0 to 29 and overlaps the base from 10. SWP_NOZORDER keeps it
    // below the base, so (15, 15) stays red and only the part outside the base is green.
    SetWindowPos(cover, 0, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(display.Pixel(POINT{15, 15}), kRed);
    EXPECT_EQ(display.Pixel(POINT{5, 5}), kGreen);
    // Only the stacking order changes here; position and size arguments are ignored because of the
    // two flags.
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(display.Pixel(POINT{15, 15}), kGreen);
    EXPECT_EQ(display.Pixel(POINT{95, 95}), kRed);
}

TEST_F(ComposedScreen, AChildIsCutToItsParentsClientArea) {
    // The child now reaches from 80 to 130 in a client area of 100, so its last 30 pixels each way
    // must be cut off. The cover is hidden next because it would hide this corner.
    SetWindowPos(child, 0, 80, 80, 50, 50, SWP_NOZORDER);
    ShowWindow(cover, SW_HIDE);
    EXPECT_EQ(display.Pixel(POINT{10 + 99, 10 + 99}), kBlue);
    EXPECT_EQ(display.Pixel(POINT{10 + 100, 10 + 100}), GetSysColor(COLOR_DESKTOP));
}

TEST_F(ComposedScreen, TheScreenDcReadsTheWholeComposedScreen) {
    HDC screen = GetDC(0);
    EXPECT_EQ(GetPixel(screen, 40, 40), kBlue);
    EXPECT_EQ(GetPixel(screen, 100, 100), kGreen);
    EXPECT_EQ(GetPixel(screen, 300, 20), GetSysColor(COLOR_DESKTOP));
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    EXPECT_EQ(ReleaseDC(0, screen), 0) << "released already";
}

TEST_F(ComposedScreen, DrawingThroughAWindowDcIsCoveredAgainByTheWindowsAbove) {
    HDC dc = GetDC(base);
    FillSolidRect(dc, RECT{0, 0, 100, 100}, kYellow);
    // The drawing is on the screen at once, before the DC is released.
    EXPECT_EQ(display.Pixel(POINT{10 + 1, 10 + 1}), kYellow);
    ReleaseDC(base, dc);
    // The fill also went over the child and the cover. Only after the release and an idle loop are
    // they expected back on top; the base's own red is not painted again over the yellow.
    display.RunUntilIdle();
    EXPECT_EQ(display.Pixel(POINT{10 + 1, 10 + 1}), kYellow) << "uncovered, the drawing stays";
    EXPECT_EQ(display.Pixel(POINT{40, 40}), kBlue) << "the child is put back over it";
    EXPECT_EQ(display.Pixel(POINT{100, 100}), kGreen) << "and so is the covering window";
}

TEST_F(ComposedScreen, EveryWayOfDrawingThroughAWindowDcPutsTheWindowsAboveBack) {
    // Each draws over the child's place at base client (30, 30).
    Bitmap yellow(8, 8);
    FillSolidRect(CanvasOf(yellow), RECT{0, 0, 8, 8}, kYellow);
    const struct {
        const char* name;
        std::function<void(HDC)> draw;
    } ways[] = {
        {"FillSolidRect",
         [](HDC dc) {
             FillSolidRect(dc, RECT{28, 28, 36, 36}, kYellow);
         }},
        {"SetPixel", [](HDC dc) { SetPixel(dc, 30, 30, kYellow); }},
        {"BitBlt", [&](HDC dc) { BitBlt(dc, 28, 28, 8, 8, CanvasOf(yellow), 0, 0, SRCCOPY); }},
        {"StretchBlt", [&](HDC dc) { StretchBlt(dc, 26, 26, 16, 16, CanvasOf(yellow), 0, 0, 8, 8, SRCCOPY); }},
        {"TextOut",
         [](HDC dc) {
             SetBkMode(dc, TRANSPARENT);  // the glyphs alone
             TextOutA(dc, 26, 24, "WWW");
         }},
    };
    // The child's pixels on the screen that are not its blue.
    const auto covered = [&] {
        // The child covers screen 30 to 69, clear of the green window that starts at 80, so
        // anything not blue was drawn over it.
        int count = 0;
        for (int32_t y = 30; y < 70; ++y)
            for (int32_t x = 30; x < 70; ++x) count += display.Pixel(POINT{x, y}) != kBlue;
        return count;
    };
    for (const auto& way : ways) {
        HDC dc = GetDC(base);
        way.draw(dc);
        EXPECT_GT(covered(), 0) << way.name << " drew over the child";
        ReleaseDC(base, dc);
        display.RunUntilIdle();
        // A count of zero also resets the scene, so the next way of drawing starts with an
        // untouched child.
        EXPECT_EQ(covered(), 0) << way.name << ": the child is put back over it";
    }
}

TEST_F(ComposedScreen, AWindowDcOnlyReadFromLeavesNothingToRecompose) {
    // Taken before the DC is fetched, so that a present caused by merely getting, reading or
    // releasing it would show up.
    const int presents = display.Backend().PresentCount();
    HDC dc = GetDC(base);
    EXPECT_EQ(GetPixel(dc, 30, 30), kBlue);
    Bitmap copy(100, 100);
    BitBlt(CanvasOf(copy), 0, 0, 100, 100, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(copy.PixelAt(30, 30), kBlue);
    ReleaseDC(base, dc);
    // Checked before the loop runs, since an idle pass could compose the screen and hide that it
    // had been marked dirty.
    EXPECT_FALSE(Ws().Screen().Dirty());
    display.RunUntilIdle();
    EXPECT_EQ(display.Backend().PresentCount(), presents);
}

TEST_F(ComposedScreen, AnAreaAWindowCoversWholeIsComposedFromThatWindowUp) {
    testwin::Recorder record;
    // The area is in the child's own coordinates and declares that nothing beneath shows through
    // it. Composition may then start at the child and skip the base.
    SetOpaqueArea(child, RECT{0, 0, 40, 40});  // it paints all of itself
    const struct {
        const char* name;
        RECT invalid;       // base client coordinates
        bool fromTheCover;  // only the child and what lies above it paint
    } cases[] = {
        {"inside the child", RECT{25, 25, 45, 45}, true},
        {"the whole child", RECT{20, 20, 60, 60}, true},
        {"past the child's edge", RECT{25, 25, 65, 45}, false},
    };
    for (const auto& c : cases) {
        record.Clear();
        // The base is the window invalidated, yet it gets no paint message when the area lies
        // wholly in the child's opaque part. {25, 25, 45, 45} fits inside 20 to 60; {25, 25, 65,
        // 45} sticks out by 5 pixels, so the base must paint.
        InvalidateRect(base, &c.invalid, true);
        display.RunUntilIdle();
        EXPECT_EQ(record.Count(base, WM_PAINT), c.fromTheCover ? 0 : 1) << c.name;
        EXPECT_EQ(record.Count(child, WM_PAINT), 1) << c.name;
        EXPECT_EQ(display.Pixel(POINT{10 + 30, 10 + 30}), kBlue) << c.name;
        // One pixel left of the child: the base's red has to survive even when the base was not
        // painted.
        EXPECT_EQ(display.Pixel(POINT{10 + 19, 10 + 30}), kRed) << c.name;
    }
    // Covered in part by the green window above it: that one paints too.
    SetWindowPos(child, 0, 60, 60, 40, 40, SWP_NOZORDER);
    display.RunUntilIdle();
    record.Clear();
    const RECT corner{65, 65, 95, 95};  // screen 75..105, the green one from 80
    InvalidateRect(base, &corner, true);
    display.RunUntilIdle();
    EXPECT_EQ(record.Count(base, WM_PAINT), 0);
    EXPECT_EQ(record.Count(cover, WM_PAINT), 1);
    // Screen 76 is in the strip from 75 to 79, where the child is uncovered; at 90 the cover lies
    // on top.
    EXPECT_EQ(display.Pixel(POINT{76, 76}), kBlue);
    EXPECT_EQ(display.Pixel(POINT{90, 90}), kGreen);
    // Without an opaque area everything beneath is painted again.
    SetOpaqueArea(child, RECT{});
    record.Clear();
    InvalidateRect(base, &corner, true);
    display.RunUntilIdle();
    EXPECT_EQ(record.Count(base, WM_PAINT), 1);
}

TEST_F(ComposedScreen, ATranslucentWindowIsNotComposedFromACoverInside) {
    testwin::Recorder record;
    SetOpaqueArea(child, RECT{0, 0, 40, 40});
    // The style is set first because SetLayeredWindowAttributes works on a window that is already
    // layered.
    SetWindowLongPtrA(base, GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(base, 0, 128, LWA_ALPHA);
    display.RunUntilIdle();
    const COLORREF blended = display.Pixel(POINT{40, 40});
    EXPECT_NE(blended, kBlue) << "the desktop shows through";
    record.Clear();
    const RECT inside{25, 25, 45, 45};
    InvalidateRect(base, &inside, true);
    display.RunUntilIdle();
    // The same area inside the opaque child spared the base in the test above. Here the base is
    // blended as a whole with the desktop, so its contents have to be built again from the base
    // up.
    EXPECT_EQ(record.Count(base, WM_PAINT), 1);
    // The colour must be unchanged: blending over the earlier result instead of a fresh desktop
    // would shift it with each pass.
    EXPECT_EQ(display.Pixel(POINT{40, 40}), blended);
}

TEST_F(ComposedScreen, InvalidatedWindowsRepaintWhenTheLoopIsIdleAndThenPresent) {
    const int presents = display.Backend().PresentCount();
    // Setting the fill neither paints nor presents by itself; the InvalidateRect below requests
    // the repaint, and one idle run gives exactly one present.
    SetFill(child, kYellow);
    EXPECT_EQ(display.Backend().PresentCount(), presents);
    InvalidateRect(child, nullptr, true);
    display.RunUntilIdle();
    EXPECT_EQ(display.Backend().PresentCount(), presents + 1);
    EXPECT_EQ(display.Pixel(POINT{40, 40}), kYellow);
}

TEST_F(ComposedScreen, AWindowThatDrawsNothingShowsItsClassBackground) {
    const HWND plain = MakeTop(RECT{200, 10, 250, 60}, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(display.Pixel(POINT{220, 30}), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(plain);
    EXPECT_EQ(display.Pixel(POINT{220, 30}), GetSysColor(COLOR_DESKTOP));
}

TEST_F(ComposedScreen, GetWindowDcIncludesTheFrameAndCaption) {
    const HWND framed = MakeTop(RECT{200, 100, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFill(framed, kRed);
    // The caption colour depends on activation, so the test first makes sure that the new window
    // became active.
    ASSERT_EQ(GetActiveWindow(), framed);
    const auto shot = Snapshot(framed);
    EXPECT_EQ(shot->PixelAt(0, 0), GetSysColor(COLOR_3DLIGHT)) << "raised outer edge";
    EXPECT_EQ(shot->PixelAt(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shot->PixelAt(50, 5), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(shot->PixelAt(4, 23), kRed) << "the client area starts inside frame and caption";
    // Activating the base makes the framed window inactive. The loop is not run in between, so the
    // next snapshot must already show the other caption colour.
    SetActiveWindow(base);
    EXPECT_EQ(Snapshot(framed)->PixelAt(50, 5), GetSysColor(COLOR_INACTIVECAPTION));
    HDC client = GetDC(framed);
    EXPECT_EQ(GetPixel(client, 0, 0), kRed) << "GetDC starts at the client area";
    ReleaseDC(framed, client);
}

TEST_F(ComposedScreen, ALayeredWindowIsBlendedOverWhatLiesBelow) {
    SetWindowLongPtrA(cover, GWL_EXSTYLE, WS_EX_LAYERED);
    ASSERT_TRUE(SetLayeredWindowAttributes(cover, 0, 128, LWA_ALPHA));
    // Blending rounds to the nearest value, which shows over the desktop: (128 × 255 + 127 × 128)
    // / 255 = 191.75 gives 192, and 127 × 128 / 255 = 63.75 gives 64. Cutting off the fraction
    // would give 191 and 63.
    const COLORREF mixed = display.Pixel(POINT{100, 100});
    EXPECT_EQ(GetRValue(mixed), 127);  // 255 × 127 / 255, red below
    EXPECT_EQ(GetGValue(mixed), 128);  // 255 × 128 / 255, green above
    EXPECT_EQ(GetBValue(mixed), 0);
    // Over the desktop (0, 128, 128): green 128 × 255 + 127 × 128, blue 127 × 128.
    EXPECT_EQ(display.Pixel(POINT{150, 150}), RGB(0, 192, 64));
    // The window is still layered, but at alpha 255 nothing below contributes any more.
    SetLayeredWindowAttributes(cover, 0, 255, LWA_ALPHA);
    EXPECT_EQ(display.Pixel(POINT{100, 100}), kGreen);
}

TEST_F(ComposedScreen, RenderingOneTopLevelWindowLeavesOutTheWindowsAboveIt) {
    Bitmap own;
    // The bitmap starts out empty and takes the window's size from the call.
    ASSERT_TRUE(Ws().Screen().RenderTopLevel(base, own));
    EXPECT_EQ(own.Width(), 100);
    EXPECT_EQ(own.Height(), 100);
    EXPECT_EQ(own.PixelAt(30, 30), kBlue) << "its child";
    // Pixel (90, 90) is screen (100, 100), where the cover lies on the composed screen.
    EXPECT_EQ(own.PixelAt(90, 90), kRed) << "not the window covering it on the screen";
    EXPECT_EQ(display.Pixel(POINT{100, 100}), kGreen) << "the screen itself is untouched";
    EXPECT_FALSE(Ws().Screen().RenderTopLevel(child, own)) << "not a top-level window";
}
