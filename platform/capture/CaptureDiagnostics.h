#pragma once
// What the capture layer tells the user when the picture cannot be had:
// one line per change (the program starting without a usable camera, a
// camera found later, the camera failing while it runs, the camera coming
// back, a bad part of a recording passed over), saying why and what to try:
// a device gets device advice, a recording advice about the file. The window shows nothing of it; the
// lines go to a sink that writes "vevidadido: <line>" to standard error
// unless something else has been put in its place. Used on the GUI thread
// only.

#include <functional>
#include <string>

#include "platform/capture/CaptureDrivers.h"

namespace platform::capture {

using CaptureDiagnosticsSink = std::function<void(const std::string& line)>;

// Puts `sink` in place of the current one; an empty sink puts the standard
// error writer back.
void SetCaptureDiagnostics(CaptureDiagnosticsSink sink);

// Hands one line to the sink.
void ReportCaptureProblem(const std::string& line);

// The lines. `report` is the driver list at the time of the failed connect;
// `index` the driver asked for.
std::string NoCameraLine(const CaptureDeviceReport& report, int index, const CaptureEnvironment& env);
std::string CannotOpenLine(int index, const CaptureDriver& driver, const std::string& error);
std::string CameraLostLine(int index, const CaptureDriver& driver, const std::string& error);
// A part of a recording passed over (SkipNotice): said once per part.
std::string SkippedLine(const std::string& part, const std::string& reason);
// `back`: the camera shown had failed; else none was shown since the connect.
std::string CameraShownLine(int index, const CaptureDriver& driver, bool back);

}  // namespace platform::capture
