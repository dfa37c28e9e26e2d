#pragma once
// A camera as the source of recognise and learn, played live as the window
// plays its camera: one frame every 200 ms until the command has its frames
// or SIGINT or SIGTERM stops it. A camera is named as "cam:N", the N-th
// capture device as `vevidadido-tool cameras` numbers it (a
// VEVIDADIDO_CAPTURE file entry among them plays live too, looped); as a
// V4L2 device node such as /dev/video0 or /dev/v4l/by-id/usb-...-index0; or
// by the bare name of such a by-id link.
// The camera keeps the capture window's rule for the run: the one shown
// first (or the node named) is the one waited for when it is lost, under
// whatever node it comes back; another camera never takes its place.

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/qxMainForm_F443A8.h"
#include "platform/capture/CaptureDrivers.h"

namespace tool {

inline constexpr std::string_view kCameraPrefix = "cam:";

// Where a live run finds its cameras and how it spends the time between
// frames; tests replace the parts.
struct LiveSettings {
    platform::capture::CaptureEnvironment environment;
    // Between two frames, as the window's sampling timer waits.
    std::chrono::milliseconds interval{TClassMainForm_F443A8::kSampleIntervalMs};
    // Waits `interval`; returns early when a stop signal arrives.
    std::function<void(std::chrono::milliseconds)> wait;
    // Standard error is a terminal: progress is shown on one line.
    bool terminal = false;

    static LiveSettings FromProcess();
};

// The camera a SOURCE names: the driver list the capture window connects
// through, and the camera's index in it.
struct LiveSource {
    platform::capture::CaptureEnvironment environment;
    int index = 0;
};

// The camera SOURCE names; nothing when it names a recording. It fails,
// saying why as `cameras` says it, when the camera cannot be used.
using LiveChoice = platform::Result<std::optional<LiveSource>>;

// What `source` names, the cameras looked up in `env`.
LiveChoice ChooseLiveSource(const std::string& source, const platform::capture::CaptureEnvironment& env);

// While it lives, SIGINT and SIGTERM ask the run to stop instead of ending
// the process: their handlers set a flag, and a wait in Sleep returns at
// once. The old handlers come back at the end. One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Stopped() const;
    // Sleeps `time`, or less when a stop signal arrives.
    static void Sleep(std::chrono::milliseconds time);

private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
};

}  // namespace tool
