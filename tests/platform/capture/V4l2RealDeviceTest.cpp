// The real libv4l2: its own messages stay off standard error, and
// V4l2Source on a real camera when the environment names one:
// VEVIDADIDO_TEST_V4L2_DEVICE=/dev/videoN (a webcam, or the kernel's vivid
// virtual camera).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/capture/V4l2Source.h"

namespace {

using namespace platform::capture;

// libv4l2 writes "libv4l2: error ..." lines of its own, such as "error
// setting pixformat: Device or resource busy" for a camera another program
// streams from. The one it writes without any camera: a control asked of a
// descriptor it does not know.
std::string Libv4l2ErrorOutput() {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(v4l2_get_control(-1, V4L2_CID_BRIGHTNESS), -1);
    return ::testing::internal::GetCapturedStderr();
}

TEST(Libv4l2Messages, NeverReachStandardErrorOnceTheProgramUsesLibv4l2) {
    Libv4l2Device();
    EXPECT_EQ(Libv4l2ErrorOutput(), "");
    // Where libv4l2 writes by itself: the check above can fail.
    FILE* const ours = std::exchange(v4l2_log_file, nullptr);
    EXPECT_THAT(Libv4l2ErrorOutput(), ::testing::HasSubstr("libv4l2: error"));
    v4l2_log_file = ours;
}

TEST(V4l2RealDevice, FramesArriveAndShowAPicture) {
    const char* device = std::getenv("VEVIDADIDO_TEST_V4L2_DEVICE");
    if (!device || !*device) {
        GTEST_SKIP() << "set VEVIDADIDO_TEST_V4L2_DEVICE=/dev/videoN to run against a real camera (or the vivid "
                        "virtual camera: modprobe vivid)";
    }
    OpenResult opened = V4l2Source::Open(device);
    ASSERT_TRUE(opened) << opened.Error();
    CaptureSource& source = *opened.Value();
    const FrameSize size = source.Size();
    EXPECT_TRUE(IsAcceptableFrameSize(size.width, size.height));

    int frames = 0;
    bool picture = false;
    CaptureFrame frame;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        const GrabResult status = source.Grab(frame);
        ASSERT_TRUE(status) << status.Error();
        if (status != GrabOutcome::Frame) continue;
        ++frames;
        EXPECT_EQ((FrameSize{frame.width, frame.height}), size);
        // An empty preview is one colour all over; a picture is not.
        const auto [low, high] = std::minmax_element(frame.pixels.begin(), frame.pixels.end());
        picture = picture || *low != *high;
    }
    EXPECT_GT(frames, 0) << "no frame in two seconds";
    EXPECT_TRUE(picture) << "every frame was one colour";
}

}  // namespace
