#pragma once
// A PipeWire camera as a capture source: a stream connected to the camera's
// node, on a loop of its own thread. Each picture that arrives is converted
// there into a frame kept for the GUI thread, which takes the latest one at
// its Grab, as it reads a V4L2 camera on its preview timer.
//
// The stream asks for the frame size the camera offers nearest to the
// wanted one (NearestFrameSize) in any layout PipeWireFormat converts. A
// node that is removed, a stream the daemon ends with an error and a
// daemon that goes away fail the next Grab with one line; so does a camera
// that sends no picture for kPipeWireStallTime.

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/capture/PipeWireCameras.h"
#include "platform/capture/PipeWireConnection.h"

struct pw_stream;
struct spa_pod;

namespace platform::capture {

// How long Open waits for the stream to agree on a format, and how long a
// streaming camera may send nothing before it counts as stalled.
inline constexpr std::chrono::milliseconds kPipeWireStartTime{3000};
inline constexpr std::chrono::milliseconds kPipeWireStallTime{5000};

class PipeWireSource final : public CaptureSource {
public:
    static OpenResult Open(const PipeWireCamera& camera, FrameSize wanted);
    ~PipeWireSource() override;

    FrameSize Size() const override { return size_; }
    GrabResult Grab(CaptureFrame& frame) override;

    // The stream's events, on the loop thread.
    void OnProcessEvent();
    void OnFormatEvent(const spa_pod* format);
    void OnStateEvent(int state, const char* error);

private:
    explicit PipeWireSource(std::string description);
    void Fail(std::string reason);

    std::string description_;
    std::unique_ptr<PipeWireConnection> connection_;
    pw_stream* stream_ = nullptr;
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
    FrameSize size_{};
    PixelLayout layout_ = PixelLayout::NV12;
    bool negotiated_ = false;  // under the loop lock
    bool streaming_ = false;   // under the loop lock

    // Between the loop thread and the GUI thread.
    std::mutex mutex_;
    CaptureFrame ready_;  // the latest converted picture
    bool fresh_ = false;  // `ready_` was not taken yet
    std::string failure_;
    std::chrono::steady_clock::time_point lastPicture_;
    CaptureFrame converting_;  // the loop thread's own
};

}  // namespace platform::capture
