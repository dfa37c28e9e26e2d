// The capture window's callbacks on a scripted camera: the frame callback
// sees every new frame the window grabs, the error callback the reason a
// source failed, and both find their caller through the window's user data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureTestFiles.h"
#include "FakeCameraRig.h"
#include "FakeCameraSet.h"
#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

namespace {

using namespace platform;
using namespace capture_test;

constexpr uint32_t kFirst = 0x2080C0;
constexpr uint32_t kSecond = 0xC04020;

FakeFrame Solid(uint32_t colour) {
    return {Rgb24Picture(176, 144, [colour](int, int) { return colour; })};
}

// What the callbacks saw, reached through the capture window's user data.
struct Seen {
    std::vector<uint32_t> frames;  // the centre pixel of each
    std::vector<std::pair<int, std::string>> errors;
};

Seen& SeenBy(HWND capture) { return *reinterpret_cast<Seen*>(SendMessageA(capture, WM_CAP_GET_USER_DATA, 0, 0)); }

LRESULT OnFrame(HWND capture, const capture::CaptureFrame* frame) {
    SeenBy(capture).frames.push_back(frame->At(88, 72));
    return 1;
}

LRESULT OnError(HWND capture, int id, const char* text) {
    SeenBy(capture).errors.emplace_back(id, text);
    return 1;
}

class CaptureWindowCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        top_ = testwin::MakeTop(RECT{50, 50, 450, 350});
        host_ = testwin::MakeChild(top_, RECT{10, 20, 186, 164});
        SetCaptureEnvironment(capture::CaptureEnvironment{"", dev_.Root(), &cameras_});
        capture::SetCaptureDiagnostics([](const std::string&) {});
    }
    void TearDown() override {
        DestroyWindow(top_);
        SetCaptureEnvironment(std::nullopt);
        capture::SetCaptureDiagnostics(nullptr);
    }
    // A preview that grabs one frame each time it is switched on, as the
    // tool steps it.
    bool Step(HWND cap) {
        const bool on = SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0) != 0;
        SendMessageA(cap, WM_CAP_SET_PREVIEW, 0, 0);
        return on;
    }

    TempFolder dev_;
    FakeCameraSet cameras_;
    headless::Display display_;
    HWND top_ = 0;
    HWND host_ = 0;
};

TEST_F(CaptureWindowCallbacks, FrameAndErrorCallbacksReachTheirCallerThroughTheUserData) {
    FakeV4l2Device& camera = cameras_.Add(dev_.Path("video0"), CameraOf(V4L2_PIX_FMT_RGB24, {{176, 144}}));
    camera.Queue(Solid(kFirst));
    camera.Queue(Solid(kSecond));
    Seen seen;
    const HWND cap = capCreateCaptureWindowA("cap", 0x50000000, 0, 0, 176, 144, host_, 0);
    EXPECT_EQ(SendMessageA(cap, WM_CAP_GET_USER_DATA, 0, 0), 0);
    SendMessageA(cap, WM_CAP_SET_USER_DATA, 0, reinterpret_cast<LPARAM>(&seen));
    SendMessageA(cap, WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(&OnFrame));
    SendMessageA(cap, WM_CAP_SET_CALLBACK_ERRORA, 0, reinterpret_cast<LPARAM>(&OnError));
    ASSERT_EQ(SendMessageA(cap, WM_CAP_DRIVER_CONNECT, 0, 0), 1);

    EXPECT_TRUE(Step(cap));
    EXPECT_TRUE(Step(cap));
    // Nothing new: the previous frame stays, and no callback.
    EXPECT_TRUE(Step(cap));
    EXPECT_EQ(seen.frames, (std::vector<uint32_t>{kFirst, kSecond}));
    EXPECT_TRUE(seen.errors.empty());

    cameras_.Unplug(camera);
    EXPECT_TRUE(Step(cap));  // the source was there when the preview went on
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.errors[0].first, kCapErrorSourceFailed);
    EXPECT_NE(seen.errors[0].second.find("unplugged"), std::string::npos) << seen.errors[0].second;
    EXPECT_FALSE(Step(cap));  // no source now
    EXPECT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.frames.size(), 2u);

    // Taken back, the callbacks are not called any more.
    cameras_.Replug(camera);
    camera.Queue(Solid(kFirst));
    SendMessageA(cap, WM_CAP_SET_CALLBACK_FRAME, 0, 0);
    ASSERT_EQ(SendMessageA(cap, WM_CAP_DRIVER_CONNECT, 0, 0), 1);
    EXPECT_TRUE(Step(cap));
    EXPECT_EQ(seen.frames.size(), 2u);
    DestroyWindow(cap);
    EXPECT_EQ(camera.OpenDescriptors(), 0);
}

}  // namespace
