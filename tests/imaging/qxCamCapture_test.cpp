// The webcam element on the headless screen with a YUV4MPEG2 file standing
// in for the camera (through VEVIDADIDO_CAPTURE, as a user would point the
// program at one): what the host window shows, the read order and the
// defaults, a second start, and starting without any device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "imaging/qxCamCapture.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Fill.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowDc.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Values.h"

namespace {

using namespace platform;

// Starts the webcam element on a real window of a headless display and checks pixels, window
// handles and timers. SetUp builds a top-level window with a 176 x 144 child as the host, which
// paints itself in kHostColour. A test first chooses the video source and connects any settings,
// then fires Start and runs the message loop, so that painting is done before anything is
// compared. Frame colours are computed from frame number and position, so a pixel tells which
// frame, which place in it, or the bare host is showing.
constexpr COLORREF kHostColour = RGB(255, 0, 255);  // never a grey of a test frame

// Grey level of pixel (x, y) in frame n: full-range 4:4:4 grey converts
// back to exactly this value, so pixels compare exactly.
BYTE GreyAt(int n, int x, int y) { return BYTE((x + 2 * y + 70 * n) % 250); }
// Equal channels make a pure grey: frame 1 at (3, 1) gives (3 + 2 * 1 + 70) % 250 = 75, so RGB(75,
// 75, 75).
COLORREF ColourAt(int n, int x, int y) {
    const BYTE g = GreyAt(n, x, y);
    return RGB(g, g, g);
}

// Writes one header line, then for each frame the FRAME line, a plane of grey levels and two
// colour planes. With C444 all three planes have full size, so a 176 x 144 frame takes 3 * 25344
// bytes after its FRAME line.
std::string GreyY4m(int width, int height, int frames) {
    std::string out =
        "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F25:1 Ip C444 XCOLORRANGE=FULL\n";
    for (int n = 0; n < frames; ++n) {
        out += "FRAME\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out += char(GreyAt(n, x, y));
        // Both colour planes at once. 128 is the neutral value, so the conversion adds no tint and
        // the grey level comes through alone.
        out.append(size_t(2 * width * height), char(128));
    }
    return out;
}

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // BeginPaint and EndPaint mark the area as painted; as in Win32, a WM_PAINT that skips them
    // would keep coming back and the display would not become idle.
    if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolidRect(dc, client, kHostColour);
    EndPaint(hwnd, &ps);
    return 0;
}

using testsupport::Int;
using testsupport::Recorder;
using testsupport::Source;

class CamCapture : public ::testing::Test {
protected:
    void SetUp() override {
        EnableEvents();
        ASSERT_TRUE(folder_.Valid());
        WNDCLASSA wc;
        wc.lpfnWndProc = &HostProc;
        wc.lpszClassName = "CamCaptureTestHost";
        RegisterClassA(&wc);
        top_ =
            CreateWindowExA(0, "CamCaptureTestHost", "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300, 0, 0);
        // The size matters to the tests: a 176 x 144 stream fits the host exactly, 88 x 72 is half
        // of it, and 160 x 120 leaves a strip at the right and bottom. Having no border, the host
        // has the same origin for its window and client area.
        host_ = CreateWindowExA(0, "CamCaptureTestHost", "", WS_CHILD | WS_VISIBLE, 8, 8, 176, 144, top_, 0);
        camera_.OnStart = MakeLink<&Recorder::Take>(0, &started_);
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it is cleared along with the environment
        // override, or the next test would start with this one's source.
        unsetenv("VEVIDADIDO_CAPTURE");
        SetCaptureEnvironment(std::nullopt);
        DisableEvents();
    }

    // The camera stand-in: a file named by the environment variable.
    void UseCameraFile(int width, int height, int frames) {
        const std::string path = folder_.Path("camera.y4m");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string bytes = GreyY4m(width, height, frames);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing flushes the buffered bytes, so the whole stream is in the file before its path
        // is made known.
        std::fclose(f);
        setenv("VEVIDADIDO_CAPTURE", path.c_str(), 1);
    }
    // Connects Scale and PreviewRate to fixed values, as the main schema does.
    void ConnectSettings(int32_t scale, int32_t rate) {
        // The links hold the addresses of these two sources, which is why they are members and not
        // locals of this helper.
        scale_.value = Int(scale);
        rate_.value = Int(rate);
        camera_.Scale = MakeLink<&Source::Value>(0, &scale_);
        camera_.PreviewRate = MakeLink<&Source::Value>(0, &rate_);
    }
    void StartWithHost(HWND host) {
        // The host travels as the event's value, which the element uses when Parent is
        // unconnected. Draining the loop afterwards lets the host and the capture window paint.
        TData event;
        MakeInteger(host, event);
        Fire(MakeLink<&TQXCamCapture::Start>(0, &camera_), event);
        display_.RunUntilIdle();
    }
    // What a snapshot of the host through its window DC shows.
    std::unique_ptr<Bitmap> Snapshot() {
        auto shot = std::make_unique<Bitmap>(176, 144);
        // Reading through the host's own DC includes what its child shows, so the video must
        // appear here too.
        HDC from = GetWindowDC(host_);
        EXPECT_TRUE(BitBlt(CanvasOf(*shot), 0, 0, 176, 144, from, 0, 0, SRCCOPY));
        ReleaseDC(host_, from);
        return shot;
    }
    int ShownFrame() {
        // At (3, 1) frames 0, 1 and 2 have the greys 5, 75 and 145. The result -1 means some other
        // colour, such as the bare host. This holds only while the frame is shown unscaled.
        const COLORREF c = display_.Pixel(host_, POINT{3, 1});
        for (int n = 0; n < 3; ++n)
            if (c == ColourAt(n, 3, 1)) return n;
        return -1;
    }
    int MillisecondsToNextTimer() { return Ws().Timers().MillisecondsToNext(std::chrono::steady_clock::now()); }

    // Declared first, so it is built before the element and destroyed after it.
    headless::Display display_;
    testsupport::TempFolder folder_;
    HWND top_ = 0;
    HWND host_ = 0;
    TQXCamCapture camera_;
    Recorder started_;
    Source scale_;
    Source rate_;
};

TEST_F(CamCapture, ScaleZeroShowsTheFrameUnscaledAtTheHostsTopLeftForASnapshot) {
    UseCameraFile(160, 120, 1);
    // A minute between previews keeps frame 0 in place during the test and lets the timer check
    // below tell this rate from the default.
    ConnectSettings(0, 60000);
    StartWithHost(host_);

    const auto shot = Snapshot();
    // The frame's four corners and one inner point; (159, 119) for example must be grey (159 +
    // 238) % 250 = 147.
    for (POINT p : {POINT{0, 0}, POINT{159, 0}, POINT{0, 119}, POINT{159, 119}, POINT{77, 41}})
        EXPECT_EQ(shot->PixelAt(p.x, p.y), ColourAt(0, p.x, p.y)) << p.x << "," << p.y;
    // Outside the frame the host itself shows.
    EXPECT_EQ(shot->PixelAt(160, 0), kHostColour);
    EXPECT_EQ(shot->PixelAt(175, 143), kHostColour);
    // The preview interval is the one pulled, not the default.
    EXPECT_GT(MillisecondsToNextTimer(), 1000);
}

TEST_F(CamCapture, OnStartFiresTheHandleOfAChildCoveringTheHost) {
    UseCameraFile(176, 144, 1);
    StartWithHost(host_);
    ASSERT_EQ(started_.hits.size(), 1u);
    const HWND cap = started_.Integers()[0];
    EXPECT_EQ(cap, camera_.CaptureWindow());
    EXPECT_EQ(camera_.HostWindow(), host_);
    EXPECT_TRUE(IsWindow(cap));
    EXPECT_EQ(GetParent(cap), host_);
    EXPECT_EQ(GetClassNameA(cap), kCaptureWindowClass);
    // Both rectangles are in screen coordinates, so child and parent compare directly.
    RECT r{};
    GetWindowRect(cap, &r);
    RECT h{};
    GetWindowRect(host_, &h);
    EXPECT_EQ(r, h);
}

TEST_F(CamCapture, UnconnectedPointsTakeTheHostFromTheEventStretchAndPreviewEveryTenMilliseconds) {
    UseCameraFile(88, 72, 1);
    TData event;
    MakeInteger(host_, event);
    TData scaleZero;  // a following value does not replace Scale's default
    MakeInteger(0, scaleZero);
    // The zero rides behind the host value in the same event. Were it taken as Scale, the 88 x 72
    // frame would stay unscaled and (175, 143) would show the host's colour.
    event.Next = &scaleZero;
    Fire(MakeLink<&TQXCamCapture::Start>(0, &camera_), event);
    display_.RunUntilIdle();

    EXPECT_EQ(camera_.HostWindow(), host_);
    // The frame is doubled in both directions, so host pixel (101, 33) shows source pixel (50,
    // 16), grey 50 + 32 = 82.
    for (POINT p : {POINT{0, 0}, POINT{175, 143}, POINT{101, 33}})
        EXPECT_EQ(display_.Pixel(host_, p), ColourAt(0, p.x / 2, p.y / 2)) << p.x << "," << p.y;
    EXPECT_LE(MillisecondsToNextTimer(), 10);
}

TEST_F(CamCapture, ReadsParentThenScaleThenPreviewRateAroundMakingTheWindow) {
    UseCameraFile(176, 144, 1);
    // Each pull notes how many windows the host holds at that moment.
    struct Probe {
        // The three probes share one log, which preserves the order between them.
        std::vector<std::pair<char, size_t>>* log;
        char name;
        int32_t value;
        HWND host;
        void Value(TData& data, uint16_t) {
            log->push_back({name, GetChildWindows(host).size()});
            MakeInteger(value, data);
        }
    };
    std::vector<std::pair<char, size_t>> log;
    Probe parent{&log, 'P', host_, host_}, scale{&log, 'S', 0, host_}, rate{&log, 'R', 50, host_};
    camera_.Parent = MakeLink<&Probe::Value>(0, &parent);
    camera_.Scale = MakeLink<&Probe::Value>(0, &scale);
    camera_.PreviewRate = MakeLink<&Probe::Value>(0, &rate);
    TData nothing;
    Fire(MakeLink<&TQXCamCapture::Start>(0, &camera_), nothing);
    // Parent is read while the host has no child, Scale and PreviewRate once the capture window
    // exists. Comparing the whole log also fails on a second read of any point.
    const std::vector<std::pair<char, size_t>> expected{{'P', 0}, {'S', 1}, {'R', 1}};
    EXPECT_EQ(log, expected);
}

TEST_F(CamCapture, WithoutACaptureDeviceTheWindowExistsShowsNoVideoAndOnStartFires) {
    capture::CaptureEnvironment nothing;  // no files, and a device folder without cameras
    // The test's own empty folder replaces the device folder, so a camera on the machine running
    // the test is not found.
    nothing.deviceFolder = folder_.Root();
    SetCaptureEnvironment(nothing);
    ConnectSettings(0, 200);
    // Counted before Start, because a message box would add a top-level window.
    const size_t topLevels = GetChildWindows(0).size();
    StartWithHost(host_);

    ASSERT_EQ(started_.hits.size(), 1u);
    EXPECT_NE(started_.Integers()[0], 0);
    EXPECT_TRUE(IsWindow(started_.Integers()[0]));
    // The capture window covers the host, yet the host's colour must still be seen at both
    // corners.
    EXPECT_EQ(display_.Pixel(host_, POINT{0, 0}), kHostColour);
    EXPECT_EQ(display_.Pixel(host_, POINT{175, 143}), kHostColour);
    EXPECT_EQ(GetChildWindows(0).size(), topLevels);  // no message box
}

TEST_F(CamCapture, SecondStartCreatesASecondCaptureWindowOnTheSameHost) {
    UseCameraFile(176, 144, 1);
    ConnectSettings(0, 200);
    StartWithHost(host_);
    StartWithHost(host_);
    ASSERT_EQ(started_.hits.size(), 2u);
    EXPECT_NE(started_.Integers()[0], started_.Integers()[1]);
    // The element remembers only the newest window; the first stays alive as a child of the host.
    EXPECT_EQ(camera_.CaptureWindow(), started_.Integers()[1]);
    EXPECT_EQ(GetChildWindows(host_).size(), 2u);
    EXPECT_TRUE(IsWindow(started_.Integers()[0]));
}

TEST_F(CamCapture, PreviewAdvancesFramesAsTheMessageLoopRuns) {
    UseCameraFile(176, 144, 3);
    ConnectSettings(0, 10);
    StartWithHost(host_);
    // Frame 0 follows frame 2 because the three-frame stream starts over. Waiting for a state
    // instead of a fixed time lets a slow machine take longer, up to the limit.
    for (int expected : {1, 2, 0})
        EXPECT_TRUE(display_.RunUntil([&] { return ShownFrame() == expected; }, 5000)) << expected;
}

TEST_F(CamCapture, ParentZeroMakesNoWindowAndOnStartFiresZero) {
    UseCameraFile(176, 144, 1);
    // The stream is usable, so only the zero host can prevent the window. OnStart must still fire,
    // and the fixture's host must not be used in its place.
    StartWithHost(0);
    ASSERT_EQ(started_.hits.size(), 1u);
    EXPECT_EQ(started_.Integers()[0], 0);
    EXPECT_EQ(camera_.CaptureWindow(), 0);
    EXPECT_TRUE(GetChildWindows(host_).empty());
}

}  // namespace
