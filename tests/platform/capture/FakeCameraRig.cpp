/*
 * Runs a real V4l2Source against one scripted camera and turns bad waiting or bad cleanup into
 * test failures. The options carry both the camera and its clock into the source, so Open must
 * come before a grab. Grab compares the camera's record of poll timeouts before and after the
 * call.
 */
#include "FakeCameraRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace capture_test {

FakeCameraRig::FakeCameraRig(FakeCameraScript script, V4l2Options opts) : camera(std::move(script)), options(opts) {
    // The pointer and the lambda below refer to this rig, so they hold only while it stays where
    // it was built.
    options.device = &camera;
    options.now = [this] { return camera.Now(); };
}

std::string FakeCameraRig::Open() {
    platform::capture::OpenResult opened = platform::capture::V4l2Source::Open("/dev/video0", options);
    source = opened ? std::move(*opened) : nullptr;
    return opened.Error();
}

GrabResult FakeCameraRig::Grab(CaptureFrame& frame) {
    if (!source) {
        ADD_FAILURE() << "grab without an open source";
        return platform::Failure{"grab without an open source"};
    }
    // Marks where this grab's timeouts begin, so earlier waits are not judged again.
    const size_t before = camera.PollTimeouts().size();
    GrabResult status = source->Grab(frame);
    const auto& timeouts = camera.PollTimeouts();
    EXPECT_LE(timeouts.size() - before, 1u) << "one grab waited more than once";
    for (size_t i = before; i < timeouts.size(); ++i) {
        EXPECT_GE(timeouts[i], 0) << "a wait without end";
        EXPECT_LE(timeouts[i], options.frameWait.count()) << "a wait longer than frameWait";
    }
    return status;
}

GrabResult FakeCameraRig::GrabPastNotReady(CaptureFrame& frame, int tries, int* notReady) {
    int count = 0;
    GrabResult status = GrabOutcome::NotReady;
    for (int i = 0; i < tries && status == GrabOutcome::NotReady; ++i) {
        status = Grab(frame);
        if (status == GrabOutcome::NotReady) ++count;
    }
    if (notReady) *notReady = count;
    return status;
}

void FakeCameraRig::Close() {
    if (closed_) return;
    closed_ = true;
    // The source has to go first, since it holds the descriptors and mappings counted below.
    source.reset();
    EXPECT_EQ(camera.OpenDescriptors(), 0) << "descriptors left open";
    EXPECT_EQ(camera.LiveMappings(), 0) << "buffers left mapped";
    EXPECT_THAT(camera.Misuse(), ::testing::IsEmpty());
}

FakeCameraScript CameraOf(uint32_t pixelFormat, std::vector<FrameSize> sizes) {
    FakeCameraScript script;
    script.formats = {FakeFormat{pixelFormat, std::move(sizes), std::nullopt}};
    return script;
}

}  // namespace capture_test
