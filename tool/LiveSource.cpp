#include "tool/LiveSource.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/PipeWireCameras.h"
#include "tool/CommandLine.h"

namespace tool {

namespace {

using namespace platform::capture;

// Set by the handlers of StopSignals; a signal handler can reach nothing else.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int) { stopSignal = 1; }

bool IsCharacterDevice(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// A device node: the capture list made of it alone, as VEVIDADIDO_CAPTURE
// naming it makes the window's.
LiveChoice ChooseNode(const std::string& path, const CaptureEnvironment& env) {
    CaptureEnvironment alone{path, "", env.device};
    const CaptureDeviceReport report = ListCaptureDevices(alone, false);
    if (report.usable.empty()) {
        const std::string why = report.leftOut.empty() ? "not a camera" : report.leftOut[0].reason;
        return platform::Failure{"cannot use the camera " + path + ": " + why};
    }
    return std::optional{LiveSource{alone, 0}};
}

}  // namespace

LiveSettings LiveSettings::FromProcess() {
    LiveSettings settings;
    settings.environment = CaptureEnvironment::FromProcess();
    settings.wait = &StopSignals::Sleep;
    settings.terminal = ::isatty(STDERR_FILENO) != 0;
    return settings;
}

LiveChoice ChooseLiveSource(const std::string& source, const CaptureEnvironment& env) {
    if (source.starts_with(kCameraPrefix)) {
        const auto index = ParseNumber(std::string_view(source).substr(kCameraPrefix.size()), 0, 9999);
        if (!index)
            return platform::Failure{"no camera " + source +
                                     ": a camera is named by its number as vevidadido-tool "
                                     "cameras prints it, such as cam:0"};
        const CaptureDeviceReport report = ListCaptureDevices(env, false);
        if (size_t(*index) >= report.usable.size()) return platform::Failure{NoCameraLine(report, *index, env)};
        return std::optional{LiveSource{env, *index}};
    }
    if (IsCharacterDevice(source) || source.starts_with(platform::capture::kPipeWirePrefix)) {
        return ChooseNode(source, env);
    }
    // The bare name of a link that stays the same whichever port the camera is in.
    struct stat info {};
    if (source.find('/') == std::string::npos && ::stat(source.c_str(), &info) != 0) {
        const std::string byId = env.deviceFolder + "/v4l/by-id/" + source;
        if (IsCharacterDevice(byId)) return ChooseNode(byId, env);
    }
    return std::optional<LiveSource>{};
}

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = &NoteStop;
    sigemptyset(&action.sa_mask);
    // Output and device calls go on after the handler; the waits end.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &oldInterrupt_);
    ::sigaction(SIGTERM, &action, &oldTerminate_);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGINT, &oldInterrupt_, nullptr);
    ::sigaction(SIGTERM, &oldTerminate_, nullptr);
}

bool StopSignals::Stopped() const { return stopSignal != 0; }

void StopSignals::Sleep(std::chrono::milliseconds time) {
    // nanosleep is never restarted after a handler: EINTR means a signal came.
    struct timespec left {
        time_t(time.count() / 1000), long(time.count() % 1000) * 1'000'000
    };
    while (stopSignal == 0 && ::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace tool
