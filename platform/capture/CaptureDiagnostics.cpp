#include "platform/capture/CaptureDiagnostics.h"

#include <cstdio>

#include "platform/capture/CameraPortal.h"

namespace platform::capture {

namespace {

void WriteToStandardError(const std::string& line) { std::fprintf(stderr, "vevidadido: %s\n", line.c_str()); }

CaptureDiagnosticsSink& Sink() {
    static CaptureDiagnosticsSink sink = &WriteToStandardError;
    return sink;
}

std::string Named(int index, const CaptureDriver& driver) {
    return "camera " + std::to_string(index) + ", " + driver.description;
}

// Where to look next, as the README's "Choosing the camera" says.
constexpr const char* kOtherSources =
    "set VEVIDADIDO_CAPTURE to another device node, a .y4m video or a folder of PPM pictures";

// Where to see the choice.
constexpr const char* kCamerasListThem = " (vevidadido-tool cameras lists them)";

// What to do about a recording that does not play: the file is the thing
// to change, not a cable or another program.
constexpr const char* kOtherRecording =
    "Point VEVIDADIDO_CAPTURE at a YUV4MPEG2 video (.y4m) or a folder of binary PPM pictures (.ppm), or leave it "
    "out to use a camera";

}  // namespace

void SetCaptureDiagnostics(CaptureDiagnosticsSink sink) {
    Sink() = sink ? std::move(sink) : CaptureDiagnosticsSink(&WriteToStandardError);
}

void ReportCaptureProblem(const std::string& line) { Sink()(line); }

std::string NoCameraLine(const CaptureDeviceReport& report, int index, const CaptureEnvironment& env) {
    // In a sandbox the portal is the way to the cameras: what it said is
    // what the user can change.
    if (report.usable.empty() && !report.portalProblem.empty()) {
        return report.portalProblem == kCameraAccessRefused ? report.portalProblem
                                                            : "no camera: " + report.portalProblem;
    }
    if (!report.usable.empty()) {
        return "no camera number " + std::to_string(index) + ": there are " + std::to_string(report.usable.size()) +
               kCamerasListThem;
    }
    if (report.leftOut.empty()) {
        return "no camera: nothing at " + env.deviceFolder + "/video* and no " + kCaptureListVariable +
               " entry. Plug in a webcam (the picture comes by itself), or " + kOtherSources;
    }
    // Every device there is, with why it cannot be used: that is what the
    // user has to change.
    std::string line = "no usable camera.";
    for (const LeftOutDevice& device : report.leftOut) line += " " + device.path + ": " + device.reason + ".";
    return line + " Or " + kOtherSources;
}

std::string CannotOpenLine(int index, const CaptureDriver& driver, const std::string& error) {
    // A recording's reason starts with its path.
    if (IsRecording(driver)) return "cannot play " + error + ". " + kOtherRecording;
    return "cannot use " + Named(index, driver) + ": " + error +
           ". Check that no other program is using it, or choose another with " + kCaptureListVariable +
           kCamerasListThem;
}

std::string CameraLostLine(int index, const CaptureDriver& driver, const std::string& error) {
    if (IsRecording(driver)) {
        return "the recording " + driver.path + " stopped: " + error +
               ". The preview stays empty and it is read again every second until it plays";
    }
    return Named(index, driver) + ", stopped: " + error +
           ". The preview stays empty and the camera is tried again every second until it is back; check that it "
           "is plugged in and that no other program is using it";
}

std::string SkippedLine(const std::string& part, const std::string& reason) {
    return part + ": " + reason + "; skipped, the rest of the recording plays on";
}

std::string CameraShownLine(int index, const CaptureDriver& driver, bool back) {
    return Named(index, driver) + (back ? ", is back" : ", is shown");
}

}  // namespace platform::capture
