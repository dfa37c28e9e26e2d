// The video capture window on the headless screen: connecting to a file
// source of the driver list, the unscaled and the stretched preview, frames
// advancing with the preview timer, and the ends (no driver, a source that
// fails and comes back, disconnecting). Cameras that come and go are in
// CaptureWindowCameraTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/window/ClassTable.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowDc.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace captureWindowTest {

namespace {

using namespace platform;
using capture::CaptureEnvironment;
using capture::CaptureFrame;
using namespace capture_test;

constexpr uint32_t kHostFill = 0x00FF00FF;  // magenta, never in a test frame
constexpr COLORREF kHostColour = RGB(0xFF, 0x00, 0xFF);

// Pixel (x, y) of frame `n`: a colour that changes along both axes and
// from frame to frame, so a misplaced or stale pixel shows.
uint32_t PatternAt(int n, int x, int y) {
    return capture::PackRgb(uint32_t(40 + 2 * x) & 0xFF, uint32_t(30 + 3 * y) & 0xFF, uint32_t(60 * n + 20) & 0xFF);
}

CaptureFrame PatternFrame(int n, int width, int height) {
    return MakeFrame(width, height, [n](int x, int y) { return PatternAt(n, x, y); });
}

class CaptureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        top_ = testwin::MakeTop(RECT{50, 50, 450, 350});
        host_ = testwin::MakeChild(top_, RECT{10, 20, 186, 164});  // 176 x 144
        testwin::SetFill(host_, FromPixel(kHostFill));
        UseFiles({});
        capture::SetCaptureDiagnostics([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        SetCaptureEnvironment(std::nullopt);
        capture::SetCaptureDiagnostics(nullptr);
    }

    // The driver list holds these files, and no camera.
    void UseFiles(const std::vector<std::string>& paths) {
        CaptureEnvironment env;
        for (const auto& p : paths) env.fileList += (env.fileList.empty() ? "" : ":") + p;
        env.deviceFolder = folder_.Path("no-devices");
        SetCaptureEnvironment(env);
    }
    std::string WriteY4m(const std::string& name, int width, int height, int frames) {
        std::vector<CaptureFrame> list;
        for (int n = 0; n < frames; ++n) list.push_back(PatternFrame(n, width, height));
        const std::string path = folder_.Path(name);
        WriteFile(path,
                  MakeY4m(" W" + std::to_string(width) + " H" + std::to_string(height) + " F25:1 C444 XCOLORRANGE=FULL",
                          list, Subsampling::S444, true));
        return path;
    }
    HWND MakeCapture() { return capCreateCaptureWindowA("qxCamCapture", 0x50000000, 0, 0, 176, 144, host_, 0); }
    // Connect, scale, rate and preview on, as the webcam element sends them.
    void StartPreview(HWND cap, int driver, int scale, int rate) {
        SendMessageA(cap, WM_CAP_DRIVER_DISCONNECT, 0, 0);
        SendMessageA(cap, WM_CAP_DRIVER_CONNECT, WPARAM(driver), 0);
        SendMessageA(cap, WM_CAP_SET_SCALE, WPARAM(scale), 0);
        SendMessageA(cap, WM_CAP_SET_PREVIEWRATE, WPARAM(rate), 0);
        SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0);
        display_.RunUntilIdle();
    }
    uint32_t HostPixel(int x, int y) { return ToPixel(display_.Pixel(host_, POINT{x, y})); }
    // The frame number the host shows at its top-left pixel, -1 for none.
    int ShownFrame() {
        for (int n = 0; n < 4; ++n)
            if (Near(HostPixel(0, 0), PatternAt(n, 0, 0), 2)) return n;
        return -1;
    }

    headless::Display display_;
    TempFolder folder_;
    HWND top_ = 0;
    HWND host_ = 0;
    std::vector<std::string> lines_;  // told to the capture diagnostics
};

TEST_F(CaptureWindow, CreatesAVisibleChildOfItsClassCoveringTheGivenRectangle) {
    const HWND cap = capCreateCaptureWindowA("qxCamCapture", 0x50000000, 0, 0, 176, 144, host_, 0);
    ASSERT_NE(cap, 0);
    EXPECT_EQ(GetParent(cap), host_);
    EXPECT_EQ(GetClassNameA(cap), kCaptureWindowClass);
    EXPECT_EQ(GetWindowTextString(cap), "qxCamCapture");
    RECT r{};
    GetClientRect(cap, &r);
    EXPECT_EQ(r, (RECT{0, 0, 176, 144}));
    EXPECT_EQ(RegisterCaptureWindowClass(), RegisterCaptureWindowClass());
    EXPECT_NE(RegisterCaptureWindowClass(), 0);
    // A child needs a parent.
    EXPECT_EQ(capCreateCaptureWindowA("qxCamCapture", 0x50000000, 0, 0, 176, 144, 0, 0), 0);
}

TEST_F(CaptureWindow, UnscaledPreviewShowsTheFrameAtTheTopLeftCutOffByTheWindow) {
    UseFiles({WriteY4m("small.y4m", 100, 80, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 200);
    for (POINT p : {POINT{0, 0}, POINT{99, 0}, POINT{0, 79}, POINT{99, 79}, POINT{37, 51}})
        EXPECT_TRUE(Near(HostPixel(p.x, p.y), PatternAt(0, p.x, p.y), 2)) << p.x << "," << p.y;
    // Beyond the frame the host shows through.
    EXPECT_EQ(HostPixel(100, 0), kHostFill);
    EXPECT_EQ(HostPixel(0, 80), kHostFill);
    EXPECT_EQ(HostPixel(175, 143), kHostFill);
}

TEST_F(CaptureWindow, FrameLargerThanTheWindowIsCutOffNotScaled) {
    UseFiles({WriteY4m("large.y4m", 200, 160, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 200);
    EXPECT_TRUE(Near(HostPixel(175, 143), PatternAt(0, 175, 143), 2));
    EXPECT_TRUE(Near(HostPixel(10, 10), PatternAt(0, 10, 10), 2));
}

TEST_F(CaptureWindow, ScaledPreviewStretchesTheFrameOverTheWindow) {
    UseFiles({WriteY4m("half.y4m", 88, 72, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 1, 200);
    // Each frame pixel covers 2 x 2 window pixels.
    for (POINT p : {POINT{0, 0}, POINT{175, 143}, POINT{101, 33}})
        EXPECT_TRUE(Near(HostPixel(p.x, p.y), PatternAt(0, p.x / 2, p.y / 2), 2)) << p.x << "," << p.y;
}

TEST_F(CaptureWindow, SnapshotOfTheHostThroughItsWindowDcSeesTheFrame) {
    UseFiles({WriteY4m("snap.y4m", 176, 144, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 200);

    Bitmap shot(176, 144);
    HDC from = GetWindowDC(host_);
    ASSERT_NE(from, nullptr);
    ASSERT_TRUE(BitBlt(CanvasOf(shot), 0, 0, 176, 144, from, 0, 0, SRCCOPY));
    ReleaseDC(host_, from);
    for (POINT p : {POINT{0, 0}, POINT{175, 143}, POINT{88, 72}})
        EXPECT_TRUE(Near(ToPixel(shot.PixelAt(p.x, p.y)), PatternAt(0, p.x, p.y), 2)) << p.x << "," << p.y;
}

TEST_F(CaptureWindow, PreviewAdvancesAFrameEachIntervalAndLoopsTheFile) {
    UseFiles({WriteY4m("three.y4m", 176, 144, 3)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 10);
    for (int expected : {1, 2, 0, 1})
        EXPECT_TRUE(display_.RunUntil([&] { return ShownFrame() == expected; }, 5000)) << expected;
}

TEST_F(CaptureWindow, ANewFrameThatCoversTheWindowRepaintsNothingBeneathIt) {
    const struct {
        const char* name;
        int width, height, scale;
        bool hostRepainted;  // the picture leaves part of the window to the host
    } cases[] = {
        {"the window's size", 176, 144, 0, false},
        {"larger, cut off", 200, 160, 0, false},
        {"stretched", 88, 72, 1, false},
        {"smaller, at its own size", 100, 80, 0, true},
    };
    for (const auto& c : cases) {
        UseFiles({WriteY4m(std::string(c.name) + ".y4m", c.width, c.height, 2)});
        const HWND cap = MakeCapture();
        StartPreview(cap, 0, c.scale, 10);
        testwin::Recorder record;
        ASSERT_TRUE(display_.RunUntil([&] { return ShownFrame() == 1; }, 5000)) << c.name;
        EXPECT_EQ(record.Count(host_, WM_PAINT) > 0, c.hostRepainted) << c.name;
        const int right = c.scale ? 175 : std::min(c.width, 176) - 1;
        const int x = c.scale ? right / 2 : right;
        EXPECT_TRUE(Near(HostPixel(right, 0), PatternAt(1, x, 0), 2)) << c.name << ": the new frame shows";
        if (c.hostRepainted) {
            EXPECT_EQ(HostPixel(175, 143), kHostFill) << c.name;
        }
        DestroyWindow(cap);
    }
}

TEST_F(CaptureWindow, PreviewShowsTheFirstFrameAsSoonAsItStarts) {
    UseFiles({WriteY4m("three.y4m", 176, 144, 3)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 60000);
    EXPECT_EQ(ShownFrame(), 0);
}

TEST_F(CaptureWindow, PreviewOffFreezesThePicture) {
    UseFiles({WriteY4m("three.y4m", 176, 144, 3)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 10);
    ASSERT_TRUE(display_.RunUntil([&] { return ShownFrame() == 1; }, 5000));
    SendMessageA(cap, WM_CAP_SET_PREVIEW, 0, 0);
    // Ten preview periods: a preview still running would show frame 2.
    ASSERT_TRUE(display_.RunPastTimer(100));
    EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(CaptureWindow, WithoutADriverTheWindowExistsAndShowsNothing) {
    UseFiles({folder_.Path("missing.y4m")});
    const HWND cap = MakeCapture();
    EXPECT_EQ(SendMessageA(cap, WM_CAP_DRIVER_CONNECT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(cap, WM_CAP_SET_SCALE, 0, 0), 1);
    EXPECT_EQ(SendMessageA(cap, WM_CAP_SET_PREVIEWRATE, 10, 0), 1);
    EXPECT_EQ(SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0), 0);
    ASSERT_TRUE(display_.RunPastTimer(50));  // five preview periods
    EXPECT_TRUE(IsWindow(cap));
    EXPECT_EQ(HostPixel(0, 0), kHostFill);
    EXPECT_EQ(HostPixel(175, 143), kHostFill);
    EXPECT_EQ(lines_.size(), 1u) << "one line for the failed connect";
}

TEST_F(CaptureWindow, DriverIndexChoosesAmongTheListedSources) {
    const std::string first = WriteY4m("first.y4m", 176, 144, 1);
    std::vector<CaptureFrame> other{PatternFrame(3, 176, 144)};
    const std::string second = folder_.Path("second.y4m");
    WriteFile(second, MakeY4m(" W176 H144 C444 XCOLORRANGE=FULL", other, Subsampling::S444, true));
    UseFiles({first, second});
    const HWND cap = MakeCapture();
    StartPreview(cap, 1, 0, 200);
    EXPECT_EQ(ShownFrame(), 3);
    EXPECT_EQ(SendMessageA(cap, WM_CAP_DRIVER_CONNECT, 2, 0), 0);
}

TEST_F(CaptureWindow, FailingSourceEmptiesThePreviewAndPlaysAgainWhenItCanBeOpened) {
    SetCaptureRetryInterval(20);
    const std::string path = WriteY4m("vanishing.y4m", 176, 144, 2);
    UseFiles({path});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 60000);
    ASSERT_EQ(ShownFrame(), 0);
    // The file loses its frames: the next grab finds none and fails, and
    // the picture goes rather than stay frozen.
    WriteFile(path, "YUV4MPEG2 W176 H144 C444\n");
    SendMessageA(cap, WM_CAP_SET_PREVIEWRATE, 10, 0);
    EXPECT_TRUE(display_.RunUntil([&] { return HostPixel(0, 0) == kHostFill; }, 5000));
    ASSERT_EQ(lines_.size(), 1u);
    // While it cannot be opened the preview waits for it.
    EXPECT_EQ(SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0), 0);
    EXPECT_EQ(HostPixel(175, 143), kHostFill);
    // Frames coming back are picked up by themselves.
    WriteY4m("vanishing.y4m", 176, 144, 3);
    EXPECT_TRUE(display_.RunUntil([&] { return ShownFrame() == 1; }, 5000));
    EXPECT_EQ(lines_.size(), 2u);
    SetCaptureRetryInterval(kCaptureRetryInterval);
}

TEST_F(CaptureWindow, DisconnectDropsThePicture) {
    UseFiles({WriteY4m("one.y4m", 176, 144, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 200);
    ASSERT_EQ(ShownFrame(), 0);
    SendMessageA(cap, WM_CAP_DRIVER_DISCONNECT, 0, 0);
    display_.RunUntilIdle();
    EXPECT_EQ(HostPixel(0, 0), kHostFill);
}

TEST_F(CaptureWindow, DestroyingTheHostTakesTheCaptureWindowAlong) {
    UseFiles({WriteY4m("one.y4m", 176, 144, 1)});
    const HWND cap = MakeCapture();
    StartPreview(cap, 0, 0, 10);
    DestroyWindow(host_);
    EXPECT_FALSE(IsWindow(cap));
    ASSERT_TRUE(display_.RunPastTimer(50));  // no timer for a dead window: five periods pass quietly
}

}  // namespace

}  // namespace captureWindowTest
