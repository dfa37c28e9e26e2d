// V4l2Source streaming from a scripted RGB24 camera: buffers going round,
// frames that queued up while the program was busy, buffers the device
// fills oddly, the read() fallback, and how long a grab waits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "CaptureTestFiles.h"
#include "FakeCameraRig.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

// Rgb24Camera lists 640x480 ahead of this size, so IsFrame also fails when the source settles on
// the wrong one of the two.
constexpr FrameSize kSize{176, 144};

// Frame `n` of a test: one colour all over, another for each n.
uint32_t ColourOf(int n) { return PackRgb((40 + 37 * n) % 256, (200 + 53 * n) % 256, 7 * n % 256); }
// Frame 0 is (40, 200, 0), frame 1 (77, 253, 7) and frame 2 (114, 50, 14), so a picture from the
// wrong turn cannot pass for the right one. Tests that need an odd frame change bytesused, error,
// index or data on the result.
FakeFrame Solid(int n) {
    return {Rgb24Picture(kSize.width, kSize.height, [n](int, int) { return ColourOf(n); })};
}

::testing::AssertionResult IsFrame(const CaptureFrame& frame, int n) {
    // The size is compared first and the first wrong pixel ends the check, so a bad frame gives
    // one message rather than one for each of its 25344 pixels.
    if (frame.width != kSize.width || frame.height != kSize.height) {
        return ::testing::AssertionFailure() << "a frame of " << frame.width << "x" << frame.height;
    }
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        if (frame.pixels[i] != ColourOf(n)) {
            return ::testing::AssertionFailure() << "pixel " << i << " is " << Hex(frame.pixels[i]) << ", not frame "
                                                 << n << "'s " << Hex(ColourOf(n));
        }
    }
    return ::testing::AssertionSuccess();
}

// Without a number the script's grantedBuffers stays unset, and the tests below then count on 4
// buffers. Zero means that the device grants none, which leads to the read() fallback.
FakeCameraScript Rgb24Camera(std::optional<uint32_t> buffers = std::nullopt) {
    FakeCameraScript script = CameraOf(V4L2_PIX_FMT_RGB24, {{640, 480}, kSize});
    script.grantedBuffers = buffers;
    return script;
}

class V4l2Buffers : public ::testing::TestWithParam<uint32_t> {};

TEST_P(V4l2Buffers, EveryFrameComesThroughAsTheBuffersGoRound) {
    const int buffers = static_cast<int>(GetParam());
    FakeCameraRig rig(Rgb24Camera(GetParam()));
    ASSERT_EQ(rig.Open(), "");
    EXPECT_EQ(rig.camera.Buffers(), buffers);
    EXPECT_EQ(rig.camera.LiveMappings(), buffers);
    CaptureFrame frame;
    // Three rounds: a buffer not given back would starve the device.
    for (int n = 0; n < 3 * buffers; ++n) {
        rig.camera.Queue(Solid(n));
        ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame) << "frame " << n;
        EXPECT_TRUE(IsFrame(frame, n));
        // The count is back to full after each grab, so the source may not hold on to the buffer
        // whose picture it has just handed over.
        EXPECT_EQ(rig.camera.QueuedBuffers(), buffers);
    }
    EXPECT_EQ(rig.camera.Dropped(), 0);
}

// Two buffers make 6 frames and four make 12, so each buffer has to serve more than once.
INSTANTIATE_TEST_SUITE_P(Granted, V4l2Buffers, ::testing::Values(2u, 4u));

TEST(V4l2Streaming, TheNewestOfTheFramesThatQueuedUpIsShownAndTheOlderGoBackAtOnce) {
    struct Backlog {
        uint32_t buffers;
        int sent;
        int shown;  // a camera with every buffer filled drops what comes next
    };
    // Frames count from 0. Three frames fit into four buffers, so 2 is the newest. Four fill them
    // all and 3 is the newest. With two buffers, frame 2 finds both filled and is dropped, which
    // leaves 1.
    for (const Backlog& b : {Backlog{4, 3, 2}, Backlog{4, 4, 3}, Backlog{2, 3, 1}}) {
        SCOPED_TRACE(std::to_string(b.sent) + " frames sent to " + std::to_string(b.buffers) + " buffers");
        FakeCameraRig rig(Rgb24Camera(b.buffers));
        ASSERT_EQ(rig.Open(), "");
        for (int n = 0; n < b.sent; ++n) rig.camera.Send(Solid(n));
        CaptureFrame frame;
        ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, b.shown));
        // One grab has to return the skipped buffers as well as the one it showed.
        EXPECT_EQ(rig.camera.QueuedBuffers(), static_cast<int>(b.buffers));
        // The older frames are not shown later.
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::NotReady);
        // A grab that answers NotReady leaves the caller's frame as it was.
        EXPECT_TRUE(IsFrame(frame, b.shown));
    }
}

TEST(V4l2Streaming, OddlyFilledBuffersAreSkippedOrReadAndAlwaysGivenBack) {
    struct Odd {
        const char* what;
        FakeFrame frame;
        GrabOutcome answer;
    };
    // Only the reported byte count changes. The data is still a whole picture, which is why this
    // case can expect a frame.
    FakeFrame unused = Solid(1);
    unused.bytesused = 0;
    FakeFrame short_ = Solid(1);
    short_.bytesused = static_cast<uint32_t>(short_.data.size() / 2);
    FakeFrame flagged = Solid(1);
    flagged.error = true;
    const Odd cases[] = {
        {"bytesused 0: the picture fills the buffer", unused, GrabOutcome::Frame},
        {"bytesused short of a picture", short_, GrabOutcome::NotReady},
        {"flagged as an error", flagged, GrabOutcome::NotReady},
    };
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCameraRig rig(Rgb24Camera());
        ASSERT_EQ(rig.Open(), "");
        CaptureFrame frame;
        // A good frame goes first, so that `frame` holds known pixels when the odd buffer arrives.
        rig.camera.Queue(Solid(0));
        ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame);

        rig.camera.Queue(c.frame);
        EXPECT_EQ(rig.Grab(frame), c.answer);
        // Either the odd buffer was read and shows frame 1, or it was skipped and frame 0 must
        // still be there untouched.
        EXPECT_TRUE(IsFrame(frame, c.answer == GrabOutcome::Frame ? 1 : 0));
        EXPECT_EQ(rig.camera.QueuedBuffers(), 4);

        // An ordinary frame after the odd one shows that the stream goes on.
        rig.camera.Queue(Solid(2));
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, 2));
    }
}

TEST(V4l2Streaming, ABufferIndexTheDeviceNeverHandedOutFailsTheGrabWithoutQueueingIt) {
    for (int older : {0, 1}) {
        SCOPED_TRACE(older ? "behind an older frame" : "alone");
        FakeCameraRig rig(Rgb24Camera());
        ASSERT_EQ(rig.Open(), "");
        // With an older frame in front, the grab already has a good picture when it meets the
        // stray index, and must fail all the same.
        if (older) rig.camera.Send(Solid(0));
        FakeFrame stray = Solid(1);
        // Four buffers have the indexes 0 to 3, so 7 refers to no mapping.
        stray.index = 7;
        rig.camera.Send(stray);
        CaptureFrame frame;
        const GrabResult failed = rig.Grab(frame);
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Error(), "the device handed back buffer 7 of 4");
    }
}

TEST(V4l2Streaming, ABufferTheDeviceWillNotTakeBackFailsTheGrab) {
    // With one frame waiting, the buffer refused is the one just shown. With two, an older one has
    // to go back as well, and a refusal must fail the grab there too.
    for (int waiting : {1, 2}) {
        SCOPED_TRACE(std::to_string(waiting) + " frames waiting");
        FakeCameraRig rig(Rgb24Camera());
        ASSERT_EQ(rig.Open(), "");
        // This is armed after Open because starting a stream queues the buffers with the same
        // request, which would use the failure up.
        rig.camera.FailNext(VIDIOC_QBUF, EIO);
        for (int n = 0; n < waiting; ++n) rig.camera.Send(Solid(n));
        CaptureFrame frame;
        const GrabResult failed = rig.Grab(frame);
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Error(), std::string("cannot return a buffer to the device (") + std::strerror(EIO) + ")");
        // The planned failure has been used, so the error above came from it.
        EXPECT_EQ(rig.camera.FailuresDue(), 0);
    }
}

TEST(V4l2Streaming, AGrabWaitsOnceForFrameWaitAtMost) {
    for (int wait : {20, 50}) {
        SCOPED_TRACE(std::to_string(wait) + " ms");
        V4l2Options options;
        options.frameWait = std::chrono::milliseconds(wait);
        FakeCameraRig rig(Rgb24Camera(), options);
        ASSERT_EQ(rig.Open(), "");
        // Time is read from the fake camera, so the waits are compared exactly, not within a
        // margin.
        const auto start = rig.camera.Now();
        CaptureFrame frame;
        // Five grabs without a frame must make five polls of the full wait: 100 ms in all for a
        // wait of 20, 250 ms for 50.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.Grab(frame), GrabOutcome::NotReady);
        EXPECT_EQ(rig.camera.PollTimeouts(), std::vector<int>(5, wait));
        EXPECT_EQ(rig.camera.Now() - start, 5 * options.frameWait);
        rig.camera.Queue(Solid(0));
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        // The grab that finds a frame polls once as well, making six. Looking for newer frames
        // must not add another poll.
        EXPECT_EQ(rig.camera.PollTimeouts().size(), 6u);
    }
}

TEST(V4l2ReadFallback, ADeviceWithoutStreamingBuffersIsRead) {
    struct NoBuffers {
        const char* what;
        FakeCameraScript script;
    };
    FakeCameraScript readOnly = Rgb24Camera();
    // The capabilities are replaced as a whole, which leaves out V4L2_CAP_STREAMING.
    readOnly.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE;
    const NoBuffers cases[] = {{"no streaming", readOnly}, {"no buffers granted", Rgb24Camera(0)}};
    for (const NoBuffers& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCameraRig rig(c.script);
        ASSERT_EQ(rig.Open(), "");
        EXPECT_EQ(rig.camera.Buffers(), 0);
        EXPECT_EQ(rig.camera.Calls(VIDIOC_STREAMON), 0);
        CaptureFrame frame;
        // With nothing to read the grab neither fails nor touches the frame, which is still empty.
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::NotReady);
        EXPECT_TRUE(frame.pixels.empty());

        rig.camera.Queue(Solid(1));
        ASSERT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, 1));
        // A read that ends early holds no whole picture.
        FakeFrame cut = Solid(2);
        // One byte short is enough for the read to be refused, and frame 1 stays in place.
        cut.data.resize(cut.data.size() - 1);
        rig.camera.Queue(cut);
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::NotReady);
        EXPECT_TRUE(IsFrame(frame, 1));
        rig.camera.Queue(Solid(3));
        EXPECT_EQ(rig.Grab(frame), GrabOutcome::Frame);
        EXPECT_TRUE(IsFrame(frame, 3));
        // There were four grabs above, two with a frame and two without, hence 2 * 4.
        EXPECT_LE(rig.camera.Calls(FakeV4l2Device::kRead), 2 * 4) << "two reads a grab at most";
    }
}

}  // namespace
