// V4l2Source on a scripted camera that fails: opening steps that fail
// (with what was taken released), interrupted and would-block calls (never
// a failure), a camera that stops sending, and one unplugged while running.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "FakeCameraRig.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace v4l2FailureTest {

namespace {

using namespace platform::capture;
using namespace capture_test;

constexpr FrameSize kSize{176, 144};

// Gives numbered frames colours that can be told apart: 1 is (220, 30, 99) and 2 is (190, 60, 99).
uint32_t ColourOf(int n) { return PackRgb(250 - 30 * n, 30 * n, 99); }
FakeFrame Solid(int n) {
    return {Rgb24Picture(kSize.width, kSize.height, [n](int, int) { return ColourOf(n); })};
}

// Compares without tolerance: every pixel must have exactly the colour of frame n, so a frame
// mixed from two pictures fails.
bool IsFrame(const CaptureFrame& frame, int n) {
    return frame.width == kSize.width && frame.height == kSize.height &&
           frame.pixels == std::vector<uint32_t>(frame.pixels.size(), ColourOf(n));
}

FakeCameraScript Camera() { return CameraOf(V4L2_PIX_FMT_RGB24, {kSize}); }

// Without V4L2_CAP_READWRITE there is no read() to turn to when streaming buffers cannot be had,
// so that failure has to come out of Open.
FakeCameraScript StreamingOnly() {
    FakeCameraScript script = Camera();
    script.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    return script;
}

// Without V4L2_CAP_STREAMING the source has to use read(), which is what brings the kRead failures
// into play.
FakeCameraScript ReadOnly() {
    FakeCameraScript script = Camera();
    script.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE;
    return script;
}

// Copies the text at once, because a later strerror call may overwrite the buffer it points to.
std::string Text(int err) { return std::strerror(err); }

TEST(V4l2Open, AFailingStepSaysWhyAndReleasesWhatOpeningTook) {
    struct Step {
        std::string what;
        FakeCameraScript script;
        // Zero where the script itself causes the failure and no call has to be made to fail.
        unsigned long call;
        int err;
        int after;  // calls that succeed first
        std::string error;
    };
    // Can stream, but only as an output, so the capture capability has to be checked separately
    // from the streaming one.
    FakeCameraScript output = Camera();
    output.capabilities = V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING;
    FakeCameraScript noWay = Camera();
    noWay.capabilities = V4L2_CAP_VIDEO_CAPTURE;
    FakeCameraScript zeroWidth = Camera();
    // The format call still succeeds; only its answer is unusable. The source has to look at the
    // size it got back and not just at the return value.
    zeroWidth.answerFormat = [](v4l2_pix_format& pix) { pix.width = 0; };
    // EBUSY is put in these words at each step tested with it, while other errors of the same
    // calls show the system's text: VIDIOC_S_FMT failing with EINVAL ends in that text in
    // brackets.
    const std::string busy = "another program is using the camera";
    const Step steps[] = {
        {"no permission", Camera(), FakeV4l2Device::kOpen, EACCES, 0,
         "no permission to open /dev/video0; add yourself to the video group"},
        {"no node", Camera(), FakeV4l2Device::kOpen, ENOENT, 0, "cannot open /dev/video0: " + Text(ENOENT)},
        {"busy at open", Camera(), FakeV4l2Device::kOpen, EBUSY, 0, "cannot open /dev/video0: " + busy},
        {"busy setting the format", Camera(), VIDIOC_S_FMT, EBUSY, 0,
         "/dev/video0: cannot set the RGB24 format: " + busy},
        {"busy getting buffers", Camera(), VIDIOC_REQBUFS, EBUSY, 0,
         "/dev/video0: cannot get streaming buffers: " + busy},
        {"busy starting", Camera(), VIDIOC_STREAMON, EBUSY, 0, "/dev/video0: cannot start streaming: " + busy},
        {"no capture", output, 0, 0, 0, "/dev/video0: not a video capture device"},
        {"neither streaming nor read()", noWay, 0, 0, 0, "/dev/video0: the device offers neither streaming nor read()"},
        {"capabilities", Camera(), VIDIOC_QUERYCAP, EIO, 0, "/dev/video0: not a V4L2 device (" + Text(EIO) + ")"},
        {"format refused", Camera(), VIDIOC_S_FMT, EINVAL, 0,
         "/dev/video0: cannot set the RGB24 format (" + Text(EINVAL) + ")"},
        {"unusable size", zeroWidth, 0, 0, 0, "/dev/video0: the device chose an unusable frame size"},
        {"no buffers, no read()", StreamingOnly(), VIDIOC_REQBUFS, ENOMEM, 0,
         "/dev/video0: cannot get streaming buffers (" + Text(ENOMEM) + ")"},
        {"third buffer unknown", Camera(), VIDIOC_QUERYBUF, EINVAL, 2,
         "/dev/video0: cannot query streaming buffer (" + Text(EINVAL) + ")"},
        {"third buffer unmappable", Camera(), FakeV4l2Device::kMap, ENOMEM, 2,
         "/dev/video0: cannot map streaming buffer (" + Text(ENOMEM) + ")"},
        {"third buffer refused", Camera(), VIDIOC_QBUF, EIO, 2,
         "/dev/video0: cannot queue streaming buffer (" + Text(EIO) + ")"},
        {"stream refused", Camera(), VIDIOC_STREAMON, EIO, 0,
         "/dev/video0: cannot start streaming (" + Text(EIO) + ")"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        FakeCameraRig rig(s.script);
        // Armed before opening, to fail once after s.after successes. With 2, the first two
        // buffers get through the step and the third does not, so opening stops half done and has
        // buffers to give back.
        if (s.call) rig.camera.FailNext(s.call, s.err, 1, s.after);
        EXPECT_EQ(rig.Open(), s.error);
        EXPECT_EQ(rig.source, nullptr);
        // Shows that the armed failure was really met and is not still waiting for a call that
        // never came.
        EXPECT_EQ(rig.camera.FailuresDue(), 0);
        // The rig checks at its end that nothing is left open or mapped.
    }
}

TEST(V4l2Open, InterruptedAndWouldBlockCallsAreRetriedOrWaitedOutNeverFailures) {
    // EINTR means a signal broke off the call, EAGAIN that there is nothing to take yet. Neither
    // says anything is wrong with the camera.
    struct Interruption {
        unsigned long call;
        int err;
        int times;
        bool read;  // on a device without streaming
        // The row with 4 lets the queueing of the buffers at opening pass, so that the
        // interruption hits the later one.
        int after = 0;
    };
    const Interruption cases[] = {
        {FakeV4l2Device::kOpen, EINTR, 2, false},
        {VIDIOC_QUERYCAP, EINTR, 2, false},
        {VIDIOC_ENUM_FRAMESIZES, EINTR, 2, false},
        {VIDIOC_S_FMT, EINTR, 2, false},
        {VIDIOC_REQBUFS, EINTR, 2, false},
        {VIDIOC_QUERYBUF, EINTR, 2, false},
        {VIDIOC_QBUF, EINTR, 2, false},
        {VIDIOC_QBUF, EINTR, 2, false, 4},  // giving the frame's buffer back
        {VIDIOC_STREAMON, EINTR, 2, false},
        {FakeV4l2Device::kPoll, EINTR, 3, false},
        {FakeV4l2Device::kPoll, EAGAIN, 3, false},
        {VIDIOC_DQBUF, EINTR, 3, false},
        {VIDIOC_DQBUF, EAGAIN, 3, false},
        {FakeV4l2Device::kRead, EINTR, 3, true},
        {FakeV4l2Device::kRead, EAGAIN, 3, true},
        {FakeV4l2Device::kPoll, EINTR, 3, true},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(CallName(c.call) + " " + Text(c.err) + " x" + std::to_string(c.times) +
                     (c.read ? " reading" : " streaming"));
        FakeCameraRig rig(c.read ? ReadOnly() : Camera());
        // Set before Open, so one loop serves both kinds of row: calls made while opening, and
        // calls first made by a grab.
        rig.camera.FailNext(c.call, c.err, c.times, c.after);
        // Interrupted opening steps must be repeated inside Open, since the caller gets no second
        // chance short of opening anew.
        ASSERT_EQ(rig.Open(), "");
        rig.camera.Queue(Solid(1));
        CaptureFrame frame;
        int notReady = 0;
        EXPECT_EQ(rig.GrabPastNotReady(frame, c.times + 2, &notReady), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, 1));
        // A grab may repeat the call itself or return NotReady, but one interruption may cost the
        // caller at most one NotReady.
        EXPECT_LE(notReady, c.times);
        EXPECT_EQ(rig.camera.FailuresDue(), 0);
        // A second frame shows that the interruption left the source in working order and not just
        // able to finish the first grab.
        rig.camera.Queue(Solid(2));
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, 2));
    }
}

TEST(V4l2Stall, ACameraThatStopsSendingIsNotReadyUntilTheStallLimitPassesThenFailed) {
    V4l2Options options;
    options.frameWait = std::chrono::milliseconds(50);
    options.stallLimit = std::chrono::milliseconds(200);
    // 200 ms / 50 ms = 4 waits that may end without a frame.
    const int waits = static_cast<int>(options.stallLimit / options.frameWait);
    // With no frame first, the limit runs from opening; with one or two, from the last frame
    // taken.
    for (int framesFirst : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(framesFirst) + " frames first");
        FakeCameraRig rig(Camera(), options);
        ASSERT_EQ(rig.Open(), "");
        CaptureFrame frame;
        // Four empty waits use up the full 200 ms, yet the fifth grab still takes the frame that
        // has arrived. With two frames that makes eight empty waits in all without a failure.
        for (int n = 0; n < framesFirst; ++n) {
            // Each frame comes late, but before the limit: the count starts again.
            for (int i = 0; i < waits; ++i) ASSERT_EQ(rig.Grab(frame), GrabOutcome::NotReady);
            rig.camera.Queue(Solid(n));
            ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        }
        // This frame is held back by the stall. It must not turn up in the grabs below, or the
        // count of empty waits would be wrong.
        rig.camera.Queue(Solid(9));
        rig.camera.Stall();
        int notReady = 0;
        // The limit of 40 is well beyond the 4 empty grabs expected, so a source that never gives
        // up ends the test with a failure instead of hanging it.
        const GrabResult stalled = rig.GrabPastNotReady(frame, 10 * waits, &notReady);
        EXPECT_FALSE(stalled);
        EXPECT_EQ(notReady, waits);
        EXPECT_EQ(stalled.Error(), "no frame for 200 ms");
    }
}

TEST(V4l2Stall, AFrameWaitingAfterALongBusySpellIsTakenNotCountedAsAStall) {
    V4l2Options options;
    options.stallLimit = std::chrono::milliseconds(200);
    FakeCameraRig rig(Camera(), options);
    ASSERT_EQ(rig.Open(), "");
    // Lets fifty times the stall limit pass without a grab, as when the program is busy elsewhere.
    // A source that compared the clock before looking for a frame would fail here.
    rig.camera.Advance(std::chrono::seconds(10));
    rig.camera.Send(Solid(1));
    CaptureFrame frame;
    EXPECT_EQ(rig.Grab(frame), GrabOutcome::Frame);
    EXPECT_TRUE(IsFrame(frame, 1));
}

TEST(V4l2Running, ACameraUnpluggedOrFailingWhileRunningFailsTheGrabSaysWhyAndIsReleased) {
    struct Failing {
        const char* what;
        FakeCameraScript script;
        // A plain function pointer, so the lambdas below must not capture anything.
        void (*fail)(FakeV4l2Device&);
        std::string error;
    };
    // Used for both ways of reading, with different messages: streaming learns of it from the
    // wait, reading from read() itself.
    auto unplug = [](FakeV4l2Device& camera) { camera.Unplug(); };
    // The frame is sent first so that the wait succeeds and the error comes from taking the frame.
    auto gone = [](FakeV4l2Device& camera) {
        camera.Send(Solid(2));
        camera.FailNext(VIDIOC_DQBUF, ENODEV);
    };
    // The last argument lets one VIDIOC_DQBUF succeed and fails the next. The source already holds
    // the older frame when it goes for the newer one, and must still report the unplugging instead
    // of handing out the older.
    auto goneBehindAFrame = [](FakeV4l2Device& camera) {
        camera.Send(Solid(2));
        camera.Send(Solid(3));
        camera.FailNext(VIDIOC_DQBUF, ENODEV, 1, 1);
    };
    auto waitFails = [](FakeV4l2Device& camera) { camera.FailNext(FakeV4l2Device::kPoll, ENOMEM); };
    auto readFails = [](FakeV4l2Device& camera) {
        camera.Send(Solid(2));
        camera.FailNext(FakeV4l2Device::kRead, EIO);
    };
    const Failing cases[] = {
        {"streaming: the wait reports POLLERR | POLLHUP", Camera(), unplug,
         "the camera stopped answering; it may have been unplugged"},
        {"streaming: taking the frame reports ENODEV", Camera(), gone, "cannot take a frame: the camera was unplugged"},
        {"streaming: taking the newer of two frames reports ENODEV", Camera(), goneBehindAFrame,
         "cannot take a frame: the camera was unplugged"},
        {"streaming: the wait fails", Camera(), waitFails, "cannot wait for a frame (" + Text(ENOMEM) + ")"},
        {"reading: read() reports ENODEV", ReadOnly(), unplug, "cannot read a frame: the camera was unplugged"},
        {"reading: read() fails", ReadOnly(), readFails, "cannot read a frame (" + Text(EIO) + ")"},
    };
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCameraRig rig(c.script);
        ASSERT_EQ(rig.Open(), "");
        // One good frame first, so that the failure hits a source already running and not one just
        // opened.
        rig.camera.Queue(Solid(1));
        CaptureFrame frame;
        ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        c.fail(rig.camera);
        const GrabResult failed = rig.Grab(frame);
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Error(), c.error);
        // Closing after the failed grab has to release everything, even though the device may no
        // longer answer.
        rig.Close();
    }
}

TEST(V4l2Unplug, AnUnpluggedCameraCannotBeOpenedAgain) {
    FakeCameraRig rig(Camera());
    ASSERT_EQ(rig.Open(), "");
    rig.camera.Unplug();
    // The old descriptor has to be closed on a device that is gone. Only then does opening again
    // meet the missing node, hence ENOENT.
    rig.Close();
    EXPECT_EQ(rig.Open(), "cannot open /dev/video0: " + Text(ENOENT));
}

}  // namespace

}  // namespace v4l2FailureTest
