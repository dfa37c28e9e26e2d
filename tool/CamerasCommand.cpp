/*
 * Prints a numbered list of capture devices as plain text. Cameras() refuses any argument, asks
 * ListCaptureDevices() for one report and writes from it alone: the portal's problem, the usable
 * devices, then those left out with their reasons. WriteDevice() prints one entry and builds its
 * format lines from FormatText(), which in turn uses RangeText() for each frame size. Finding no
 * device is still a success; only a wrong command line gives a usage error.
 */
#include "tool/CamerasCommand.h"

#include "tool/CommandLine.h"
#include "tool/Usage.h"

namespace tool {

namespace {

using namespace platform::capture;

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Equal limits give one size, "640x480". Otherwise a step of 1 or less in both directions reads
// "160x120 to 640x480, any size between", and a larger step in either one is spelled out, as in
// "in steps of 16x8".
std::string RangeText(const FrameSizeRange& r) {
    const std::string low = SizeText(r.minWidth, r.minHeight);
    if (r.minWidth == r.maxWidth && r.minHeight == r.maxHeight) return low;
    const std::string range = low + " to " + SizeText(r.maxWidth, r.maxHeight);
    if (r.stepWidth <= 1 && r.stepHeight <= 1) return range + ", any size between";
    return range + " in steps of " + SizeText(r.stepWidth, r.stepHeight);
}

std::string FormatText(const CaptureFormat& format) {
    std::string text = format.name;
    // The description is added only when it says more than the name.
    if (!format.description.empty() && format.description != format.name) text += " (" + format.description + ")";
    if (format.sizes.empty()) return text + ": no sizes listed";
    text += ":";
    for (size_t i = 0; i < format.sizes.size(); ++i) text += (i ? ", " : " ") + RangeText(format.sizes[i]);
    return text;
}

void WriteDevice(std::ostream& out, size_t index, const CaptureDevice& device) {
    const std::string number = std::to_string(index);
    // Pads the number to three columns so the paths line up: "0" gets two spaces and "10" one.
    // From 100 on a single space still keeps number and path apart.
    out << number << std::string(number.size() < 3 ? 3 - number.size() : 1, ' ') << device.driver.path;
    if (index == 0) out << "  (the program opens this one)";
    out << '\n';
    // Files and folders end after one line, and PipeWire entries return before the driver line.
    // Only a V4L2 device breaks out of the switch to the card and driver lines below.
    switch (device.driver.kind) {
    case CaptureDriverKind::Y4mFile: out << "   a YUV4MPEG2 video file\n"; return;
    case CaptureDriverKind::PpmFolder: out << "   a folder of PPM pictures\n"; return;
    case CaptureDriverKind::V4l2Device: break;
    case CaptureDriverKind::PipeWire:
        out << "   route: PipeWire\n"
            << "   name: " << device.card << '\n';
        if (device.formats.empty()) out << "   formats: none listed\n";
        for (const CaptureFormat& format : device.formats) out << "   " << FormatText(format) << '\n';
        return;
    }
    out << "   card: " << device.card << '\n'
        << "   driver: " << device.driverName << ' ' << KernelVersionText(device.driverVersion) << '\n';
    if (device.formats.empty()) out << "   formats: none listed\n";
    for (const CaptureFormat& format : device.formats) out << "   " << FormatText(format) << '\n';
}

}  // namespace

Exit Cameras(std::span<const std::string> args, std::ostream& out, std::ostream& err, const CaptureEnvironment& env) {
    const auto line = ParseCommandLine(args, {});
    // With no option names allowed, any option is an error here; the next check refuses plain
    // arguments.
    if (!line) return UsageError(err, line.Error());
    if (!line->positional.empty()) return UsageError(err, ArgumentsProblem(*line, "cameras takes no arguments"));

    const CaptureDeviceReport report = ListCaptureDevices(env);
    // In a sandbox, why the camera portal gave no cameras.
    if (!report.portalProblem.empty()) out << "Camera portal: " << report.portalProblem << "\n\n";
    // Both lists must be empty. If devices exist but were all left out, the listing below still
    // gives the reasons.
    if (report.usable.empty() && report.leftOut.empty()) {
        out << "No capture device: nothing at " << env.deviceFolder << "/video* and no " << kCaptureListVariable
            << " entry.\n"
            << "To use a recorded video or a folder of PPM pictures instead of a camera, point\n"
            << kCaptureListVariable << " at it:\n"
            << "    " << kCaptureListVariable << "=/path/to/shapes.y4m vevidadido\n";
        return Exit::Success;
    }
    out << "Capture devices in the order the program numbers them:\n\n";
    // The loop index is the printed number, so the order of report.usable must stay as it was
    // delivered.
    for (size_t i = 0; i < report.usable.size(); ++i) WriteDevice(out, i, report.usable[i]);
    for (const LeftOutDevice& device : report.leftOut) out << "-  " << device.path << ": " << device.reason << '\n';
    if (report.usable.empty()) out << "\nNone of them can be used: the program would show an empty preview.\n";
    return Exit::Success;
}

Exit Cameras(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return Cameras(args, out, err, CaptureEnvironment::FromProcess());
}

}  // namespace tool
