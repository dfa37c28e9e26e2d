// The capture window with a scripted camera that comes and goes: the
// preview empties when the camera fails and resumes by itself when it can
// be opened again, at the same node or another, a reopen that fails halfway
// leaks nothing and is tried again, a camera that cannot be used at the
// start or is plugged in later is shown once it can be opened,
// disconnecting or connecting anew ends the retrying, and each change
// gives one line to the capture diagnostics. The retry interval is short
// here; the window's timers run on the headless display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CaptureTestFiles.h"
#include "FakeCameraRig.h"
#include "FakeCameraSet.h"
#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace captureWindowCameraTest {

namespace {

using namespace platform;
using namespace capture_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr uint32_t kHostFill = 0x00FF00FF;  // magenta, never a camera colour here
constexpr uint32_t kBefore = 0x2080C0;
constexpr uint32_t kAfter = 0xC04020;
constexpr uint32_t kOther = 0x30A050;
constexpr UINT kRetryMs = 50;

// The WM_TIMER messages the capture windows got. While a window shows no
// camera its one timer is the one that looks the camera up again.
int gTimerMessages = 0;
WNDPROC gCaptureProc = nullptr;

LRESULT CountingTimers(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) ++gTimerMessages;
    return CallWindowProcA(gCaptureProc, hwnd, msg, wParam, lParam);
}

FakeFrame Solid(uint32_t colour) {
    return {Rgb24Picture(176, 144, [colour](int, int) { return colour; })};
}

class CaptureWindowCamera : public ::testing::Test {
protected:
    void SetUp() override {
        top_ = testwin::MakeTop(RECT{50, 50, 450, 350});
        host_ = testwin::MakeChild(top_, RECT{10, 20, 186, 164});  // 176 x 144
        testwin::SetFill(host_, FromPixel(kHostFill));
        SetCaptureEnvironment(capture::CaptureEnvironment{"", dev_.Root(), &cameras_});
        SetCaptureRetryInterval(kRetryMs);
        capture::SetCaptureDiagnostics([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        DestroyWindow(top_);
        SetCaptureEnvironment(std::nullopt);
        SetCaptureRetryInterval(kCaptureRetryInterval);
        capture::SetCaptureDiagnostics(nullptr);
    }

    // An RGB24 camera at `name` in the device folder, sending `colour`.
    FakeV4l2Device& AddCamera(const std::string& name, uint32_t colour) {
        FakeV4l2Device& camera = cameras_.Add(dev_.Path(name), CameraOf(V4L2_PIX_FMT_RGB24, {{176, 144}}));
        camera.Repeat(Solid(colour));
        return camera;
    }
    // Connect, scale, rate and preview on, as the webcam element sends them.
    HWND StartPreview(int driver = 0, int rate = 20) {
        const HWND cap = capCreateCaptureWindowA("qxCamCapture", 0x50000000, 0, 0, 176, 144, host_, 0);
        gCaptureProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(cap, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingTimers)));
        SendMessageA(cap, WM_CAP_DRIVER_DISCONNECT, 0, 0);
        connected_ = SendMessageA(cap, WM_CAP_DRIVER_CONNECT, WPARAM(driver), 0) != 0;
        SendMessageA(cap, WM_CAP_SET_SCALE, 0, 0);
        SendMessageA(cap, WM_CAP_SET_PREVIEWRATE, WPARAM(rate), 0);
        SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0);
        display_.RunUntilIdle();
        return cap;
    }
    // `cap` has one source of `camera` open; once `cap` is gone nothing of
    // the camera is left open or mapped, and it saw no misuse.
    static void ExpectOneSourceThenNothingLeft(FakeV4l2Device& camera, HWND cap) {
        EXPECT_EQ(camera.OpenDescriptors(), 1);
        EXPECT_EQ(camera.LiveMappings(), camera.Buffers());
        DestroyWindow(cap);
        EXPECT_EQ(camera.OpenDescriptors(), 0);
        EXPECT_EQ(camera.LiveMappings(), 0);
        EXPECT_THAT(camera.Misuse(), ::testing::IsEmpty());
    }
    uint32_t HostPixel() { return ToPixel(display_.Pixel(host_, POINT{88, 72})); }
    bool Shows(uint32_t colour) {
        return display_.RunUntil([&] { return HostPixel() == colour; }, 5000);
    }
    // Opens tried at the node `name`, those that found no node included.
    int Opens(const std::string& name) const { return cameras_.OpenAttempts(dev_.Path(name)); }
    // Runs the loop until the node `name` has been tried `more` more times.
    bool OpensAgain(const std::string& name, int more) {
        const int target = Opens(name) + more;
        return display_.RunUntil([&] { return Opens(name) >= target; }, 5000);
    }
    // Runs the loop until a window without a camera has looked for it
    // `more` more times.
    bool LooksAgain(int more) {
        const int target = gTimerMessages + more;
        return display_.RunUntil([&] { return gTimerMessages >= target; }, 5000);
    }
    // Runs the loop until a timer of `intervals` retry intervals, set now,
    // has fired: the retries due before it have been made by then.
    bool RunPastRetries(int intervals) { return display_.RunPastTimer(int(intervals * kRetryMs)); }

    // Destroyed in reverse: the display and its windows go before the
    // cameras their sources use.
    TempFolder dev_;
    FakeCameraSet cameras_;
    headless::Display display_;
    HWND top_ = 0;
    HWND host_ = 0;
    bool connected_ = false;
    std::vector<std::string> lines_;
};

TEST_F(CaptureWindowCamera, AFailingCameraEmptiesThePreviewAndItResumesByItselfWhenTheCameraIsBack) {
    struct Case {
        std::string what;
        std::function<void(FakeCameraSet&, FakeV4l2Device&)> fail;
        std::function<void(FakeCameraSet&, FakeV4l2Device&)> restore;
        std::string why;
    };
    const Case cases[] = {
        {"unplugged and plugged in again at the same node",
         [](FakeCameraSet& set, FakeV4l2Device& camera) { set.Unplug(camera); },
         [](FakeCameraSet& set, FakeV4l2Device& camera) { set.Replug(camera); }, "unplugged"},
        {"an error, then another program holding the camera for a while",
         [](FakeCameraSet&, FakeV4l2Device& camera) {
             camera.FailNext(VIDIOC_DQBUF, EIO);
             camera.FailNext(FakeV4l2Device::kOpen, EBUSY, 4);
         },
         [](FakeCameraSet&, FakeV4l2Device&) {}, std::strerror(EIO)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines_.clear();
        // The cameras of earlier cases are still there, before this one.
        const std::string node = "video" + std::to_string(n);
        FakeV4l2Device& camera = AddCamera(node, kBefore);
        const HWND cap = StartPreview(n++);
        ASSERT_TRUE(Shows(kBefore));

        c.fail(cameras_, camera);
        camera.Repeat(Solid(kAfter));
        // The last frame goes: the host's own picture shows, as without a camera.
        ASSERT_TRUE(Shows(kHostFill));
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_THAT(lines_[0], HasSubstr("stopped"));
        EXPECT_THAT(lines_[0], HasSubstr(c.why));
        // Look-ups that fail say nothing more.
        ASSERT_TRUE(LooksAgain(2));
        EXPECT_EQ(lines_.size(), 1u);

        c.restore(cameras_, camera);
        ASSERT_TRUE(Shows(kAfter));
        ASSERT_EQ(lines_.size(), 2u);
        EXPECT_THAT(lines_[1], HasSubstr("is back"));
        // One source open, nothing left of the one that failed.
        ExpectOneSourceThenNothingLeft(camera, cap);
    }
}

TEST_F(CaptureWindowCamera, AReopenThatFailsHalfwayIsTriedAgainLaterAndLeavesNothingBehind) {
    struct Step {
        unsigned long call;
        int after;
    };
    const Step steps[] = {{VIDIOC_S_FMT, 0}, {FakeV4l2Device::kMap, 2}, {VIDIOC_STREAMON, 0}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(CallName(s.call));
        lines_.clear();
        FakeV4l2Device& camera = AddCamera("video" + std::to_string(n), kBefore);
        const HWND cap = StartPreview(n++);
        ASSERT_TRUE(Shows(kBefore));
        cameras_.Unplug(camera);
        ASSERT_TRUE(Shows(kHostFill));

        // Plugged in, and gone again while the window negotiates with it.
        camera.FailNext(s.call, ENODEV, 1, s.after);
        cameras_.Replug(camera);
        camera.Repeat(Solid(kAfter));
        ASSERT_TRUE(Shows(kAfter));
        EXPECT_EQ(camera.FailuresDue(), 0) << "the reopen never met the failure";
        EXPECT_EQ(lines_.size(), 2u) << "the failed reopen said something";
        ExpectOneSourceThenNothingLeft(camera, cap);
    }
}

TEST_F(CaptureWindowCamera, DisconnectingOrConnectingAnewEndsTheRetrying) {
    struct Case {
        std::string what;
        UINT message;
        uint32_t shown;  // afterwards
    };
    const Case cases[] = {
        {"disconnect", WM_CAP_DRIVER_DISCONNECT, kHostFill},
        {"connect to the other camera", WM_CAP_DRIVER_CONNECT, kOther},
    };
    // Another camera is plugged in only for the new connect: while it is
    // there a look-up finds it as camera 0, and the window would show it.
    FakeV4l2Device& lost = AddCamera("video0", kBefore);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines_.clear();
        const HWND cap = StartPreview(0);
        ASSERT_TRUE(Shows(kBefore));
        cameras_.Unplug(lost);
        ASSERT_TRUE(LooksAgain(2));

        if (c.message == WM_CAP_DRIVER_CONNECT) {
            // The lost camera is out of the list: the other one is driver 0.
            AddCamera("video1", kOther);
            ASSERT_EQ(SendMessageA(cap, WM_CAP_DRIVER_CONNECT, 0, 0), 1);
            SendMessageA(cap, WM_CAP_SET_PREVIEW, 1, 0);
        } else {
            SendMessageA(cap, WM_CAP_DRIVER_DISCONNECT, 0, 0);
        }
        cameras_.Replug(lost);
        const int opens = Opens("video0");
        ASSERT_TRUE(RunPastRetries(10));
        EXPECT_EQ(Opens("video0"), opens) << "still retrying";
        EXPECT_EQ(HostPixel(), c.shown);
        EXPECT_EQ(lines_.size(), 1u) << "only the camera stopping is told";
        DestroyWindow(cap);
    }
}

TEST_F(CaptureWindowCamera, WithoutAnyCameraOneLineSaysSoAndWhatToTry) {
    StartPreview();
    EXPECT_FALSE(connected_);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("no camera"));
    EXPECT_THAT(lines_[0], HasSubstr(dev_.Path("video*")));
    EXPECT_THAT(lines_[0], HasSubstr("VEVIDADIDO_CAPTURE"));
}

TEST_F(CaptureWindowCamera, ACameraWithoutPermissionIsNamedWithTheVideoGroupOnceWhileItStaysSo) {
    FakeV4l2Device& camera = AddCamera("video0", kBefore);
    camera.FailNext(FakeV4l2Device::kOpen, EACCES, 100);
    const HWND cap = StartPreview();
    EXPECT_FALSE(connected_);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr(dev_.Path("video0") + ": no permission"));
    EXPECT_THAT(lines_[0], HasSubstr("video group: sudo adduser $USER video"));
    // Looked up again and again, and refused the same way: nothing more.
    ASSERT_TRUE(OpensAgain("video0", 3));
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_EQ(HostPixel(), kHostFill);
    DestroyWindow(cap);
    EXPECT_EQ(camera.OpenDescriptors(), 0);
    EXPECT_THAT(camera.Misuse(), ::testing::IsEmpty());
}

// A window connected while no camera can be used: one line says why, the
// window looks again each interval without saying the same again, and the
// first look-up that can open the camera shows it, with one line naming it.
// Losing it later and getting it back are one line each.
struct LateCamera {
    std::string name;
    bool atStart;          // the camera is there at the connect, else plugged in later
    unsigned long refuse;  // the call it refuses at first (0: none), and how
    int err;
    int times;
    int opens;  // opens tried at its node until it shows: a look-up each, and the source's open
    std::vector<::testing::Matcher<std::string>> lines;
};

void PrintTo(const LateCamera& c, std::ostream* os) { *os << c.name; }

class CaptureWindowLateCamera : public CaptureWindowCamera, public ::testing::WithParamInterface<LateCamera> {};

TEST_P(CaptureWindowLateCamera, IsShownAtTheFirstLookUpThatCanOpenItWithOneLinePerChange) {
    const LateCamera& c = GetParam();
    FakeV4l2Device* camera = nullptr;
    auto plugIn = [&] {
        camera = &AddCamera("video0", kBefore);
        if (c.refuse) camera->FailNext(c.refuse, c.err, c.times);
    };
    if (c.atStart) plugIn();
    const HWND cap = StartPreview();
    EXPECT_FALSE(connected_);
    if (!c.atStart) {
        ASSERT_TRUE(LooksAgain(2));
        EXPECT_EQ(lines_.size(), 1u) << "a look-up that found nothing again said so again";
        plugIn();
    }
    ASSERT_TRUE(Shows(kBefore));
    EXPECT_EQ(camera->FailuresDue(), 0);
    EXPECT_EQ(Opens("video0"), c.opens);
    EXPECT_THAT(lines_, ::testing::ElementsAreArray(c.lines));
    // Lost from then on, and back: one line each, as for a camera there from the start.
    cameras_.Unplug(*camera);
    ASSERT_TRUE(Shows(kHostFill));
    cameras_.Replug(*camera);
    ASSERT_TRUE(Shows(kBefore));
    ASSERT_EQ(lines_.size(), c.lines.size() + 2);
    EXPECT_THAT(lines_[c.lines.size()], HasSubstr("stopped"));
    EXPECT_THAT(lines_.back(), HasSubstr("is back"));
    // One source open; nothing left of the attempts that failed.
    EXPECT_EQ(camera->OpenDescriptors(), 1);
    EXPECT_EQ(camera->LiveMappings(), camera->Buffers());
    DestroyWindow(cap);
    EXPECT_EQ(camera->OpenDescriptors(), 0);
    EXPECT_EQ(camera->LiveMappings(), 0);
    EXPECT_THAT(camera->Misuse(), ::testing::IsEmpty());
}

const auto kShown = ::testing::AllOf(HasSubstr("camera 0, Fake Camera ("), HasSubstr("video0), is shown"));

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureWindowLateCamera,
    ::testing::Values(LateCamera{"PluggedInLater", false, 0, 0, 0, 2, {HasSubstr("no camera: nothing at"), kShown}},
                      LateCamera{"HeldByAnotherProgramAtTheStart",
                                 true,
                                 VIDIOC_S_FMT,
                                 EBUSY,
                                 3,
                                 8,
                                 {::testing::AllOf(HasSubstr("cannot use camera 0"),
                                                   HasSubstr("another program is using the camera")),
                                  kShown}},
                      LateCamera{"PluggedInLaterWithoutPermissionForAWhile",
                                 false,
                                 FakeV4l2Device::kOpen,
                                 EACCES,
                                 3,
                                 5,
                                 {HasSubstr("no camera: nothing at"), HasSubstr("video0: no permission"), kShown}}),
    [](const ::testing::TestParamInfo<LateCamera>& info) { return info.param.name; });

// A camera unplugged while shown comes back at the next free node, as USB
// cameras do when the old node was still held open; found by the scan of
// the device folder, or by its /dev/v4l/by-id name in VEVIDADIDO_CAPTURE.
class CaptureWindowCameraElsewhere : public CaptureWindowCamera, public ::testing::WithParamInterface<bool> {};

TEST_P(CaptureWindowCameraElsewhere, ACameraLostAtVideo0AndBackAtVideo1IsShownAgain) {
    const bool byId = GetParam();
    const std::string link = dev_.Path("v4l/by-id/usb-Fake_Camera-video-index0");
    FakeV4l2Device& camera = AddCamera("video0", kBefore);
    if (byId) {
        cameras_.Link(link, camera);
        SetCaptureEnvironment(capture::CaptureEnvironment{link, dev_.Root(), &cameras_});
    }
    const HWND cap = StartPreview();
    ASSERT_TRUE(Shows(kBefore));

    cameras_.Unplug(camera);
    if (byId) std::filesystem::remove(link);
    ASSERT_TRUE(Shows(kHostFill));
    ASSERT_TRUE(LooksAgain(2));
    camera.Repeat(Solid(kAfter));
    cameras_.Replug(camera, dev_.Path("video1"));
    if (byId) cameras_.Link(link, camera);
    ASSERT_TRUE(Shows(kAfter));
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_THAT(lines_[0], HasSubstr("stopped"));
    EXPECT_THAT(lines_[1], HasSubstr("(" + (byId ? link : dev_.Path("video1")) + "), is back"));
    ExpectOneSourceThenNothingLeft(camera, cap);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureWindowCameraElsewhere, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ByIdName" : "ByScan"; });

// Two cameras: the one shown is the one kept. Lost, it is waited for while
// the other stays plugged in and is never shown, and it is shown again under
// the node it comes back at.
TEST_F(CaptureWindowCamera, TheCameraShownIsKeptWhenLostAndAnotherIsNeverShownMeanwhile) {
    FakeV4l2Device& shown = AddCamera("video0", kBefore);
    FakeV4l2Device& other = AddCamera("video1", kOther);
    const HWND cap = StartPreview(0);
    ASSERT_TRUE(Shows(kBefore));

    cameras_.Unplug(shown);
    ASSERT_TRUE(Shows(kHostFill));
    // The other camera, now driver 0 of the list, is looked at and passed by.
    ASSERT_TRUE(LooksAgain(3));
    EXPECT_EQ(HostPixel(), kHostFill);
    EXPECT_EQ(other.Calls(VIDIOC_STREAMON), 0) << "the other camera was shown";

    shown.Repeat(Solid(kAfter));
    cameras_.Replug(shown, dev_.Path("video2"));
    ASSERT_TRUE(Shows(kAfter));
    EXPECT_EQ(other.Calls(VIDIOC_STREAMON), 0);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_THAT(lines_[0], HasSubstr("stopped"));
    EXPECT_THAT(lines_[1], HasSubstr("(" + dev_.Path("video2") + "), is back"));
    ExpectOneSourceThenNothingLeft(shown, cap);
}

// A camera the user named by its /dev/v4l/by-id name that is not there at
// the start: nothing is shown, though another camera is there, until it is
// plugged in.
TEST_F(CaptureWindowCamera, ANamedCameraAbsentAtTheStartIsWaitedForWhileAnotherIsThere) {
    FakeV4l2Device& other = AddCamera("video0", kOther);
    const std::string link = dev_.Path("v4l/by-id/usb-Named_Camera-video-index0");
    SetCaptureEnvironment(capture::CaptureEnvironment{link, dev_.Root(), &cameras_});
    const HWND cap = StartPreview();
    EXPECT_FALSE(connected_);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr(link + ": does not exist"));
    ASSERT_TRUE(LooksAgain(3));
    EXPECT_EQ(HostPixel(), kHostFill);
    EXPECT_EQ(other.Calls(VIDIOC_STREAMON), 0) << "the other camera was shown";
    EXPECT_EQ(lines_.size(), 1u);

    FakeV4l2Device& named = AddCamera("video1", kBefore);
    cameras_.Link(link, named);
    ASSERT_TRUE(Shows(kBefore));
    EXPECT_EQ(other.Calls(VIDIOC_STREAMON), 0);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_THAT(lines_[1], HasSubstr("(" + link + "), is shown"));
    ExpectOneSourceThenNothingLeft(named, cap);
}

TEST(CaptureDiagnostics, TheStandardSinkWritesOneLineToStandardError) {
    capture::SetCaptureDiagnostics(nullptr);
    ::testing::internal::CaptureStderr();
    capture::ReportCaptureProblem("camera 0 is back");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vevidadido: camera 0 is back\n");
}

}  // namespace

}  // namespace captureWindowCameraTest
