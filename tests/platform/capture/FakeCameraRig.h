#pragma once
// A V4l2Source opened on a FakeV4l2Device that runs on the fake's clock.
// Every grab is checked to wait at most once and no longer than frameWait.
// Closing, by Close() or at the end of the rig, destroys the source and
// checks that the camera has no descriptor open, no buffer mapped, and saw
// no call a real device would refuse.

#include <memory>
#include <string>

#include "FakeV4l2Device.h"
#include "platform/capture/V4l2Source.h"

namespace capture_test {

using platform::capture::CaptureFrame;
using platform::capture::CaptureSource;
using platform::capture::GrabOutcome;
using platform::capture::GrabResult;
using platform::capture::V4l2Options;

class FakeCameraRig {
public:
    explicit FakeCameraRig(FakeCameraScript script, V4l2Options options = {});
    ~FakeCameraRig() { Close(); }
    FakeCameraRig(const FakeCameraRig&) = delete;
    FakeCameraRig& operator=(const FakeCameraRig&) = delete;

    // Opens the camera's node: empty when the source opened, else the error.
    std::string Open();
    GrabResult Grab(CaptureFrame& frame);
    // Grabs until an answer other than NotReady, `tries` grabs at most; the
    // NotReady answers counted in `notReady`.
    GrabResult GrabPastNotReady(CaptureFrame& frame, int tries, int* notReady = nullptr);
    void Close();

    FakeV4l2Device camera;
    V4l2Options options;
    std::unique_ptr<CaptureSource> source;

private:
    bool closed_ = false;
};

// Cameras of one format and its discrete sizes.
FakeCameraScript CameraOf(uint32_t pixelFormat, std::vector<FrameSize> sizes);

}  // namespace capture_test
