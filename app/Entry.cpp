/*
 * Turns the argument vector into an EntryRequest and a camera source into a capture list, builds
 * the texts for the terminal, and runs the program. Parsing prints nothing: a bad option comes
 * back as a Usage request and a bad camera as a Failure line, so the caller decides where they go.
 * RunApplication keeps a fixed order: resources and runtime hooks, the root schema, Start, the
 * check of the training file, the message loop, and the schema's destruction last.
 */
#include "app/Entry.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "app/AppBitmaps.h"
#include "app/AppIcon.h"
#include "app/TrainingFileForm.h"
#include "app/Version.h"
#include "app/qxMainForm_F443A8.h"
#include "app/qxMultiElement_F6B57C.h"
#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/capture/PipeWireCameras.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowTree.h"
#include "runtime/Share.h"

std::string FirstArgument(int argc, const char* const* argv) {
    if (argc < 2 || !argv[1]) return std::string();
    std::string argument(argv[1]);
    // A lone quote is both front and back, so the length test leaves it as it is. A quoted "/ih"
    // becomes /ih, and two quotes alone become an empty string.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return argument;
}

bool IsInfoSwitch(const std::string& argument) { return argument == "/ih"; }

EntryRequest ReadCommandLine(int argc, const char* const* argv) {
    // This test sees the argument with its quotes stripped, while the loop below reads the raw
    // text. A "/ih" in a later place does not begin with "--" and is passed over there.
    if (IsInfoSwitch(FirstArgument(argc, argv))) return {EntryRequest::Kind::InfoBox, {}, {}};
    EntryRequest request;
    const auto usage = [](std::string problem) { return EntryRequest{EntryRequest::Kind::Usage, {}, problem}; };
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        // This has to come before the prefix test, which "--" also passes; further down it would
        // be reported as an unknown option.
        if (argument == "--") break;
        if (!argument.starts_with("--")) continue;  // as the program always did: not looked at
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (name == "--camera") {
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < argc && argv[i + 1]) {
                // The next argument is taken whatever it looks like, so "--camera --help" names a
                // source "--help". Stepping i keeps the loop from reading it again as an option.
                value = argv[++i];
            }
            // Covers a final "--camera" with nothing after it as well as "--camera=". When the
            // option is repeated, the last source replaces the earlier one.
            if (!value || value->empty()) return usage("option --camera needs a SOURCE");
            request.camera = std::string(*value);
        } else if (name == "--help" || name == "--version") {
            if (equals != std::string_view::npos) return usage("option " + std::string(name) + " takes no value");
            // Answers at once: "--help --bogus" is Help, while "--bogus --help" is a Usage
            // problem. A camera read earlier is dropped.
            return {name == "--help" ? EntryRequest::Kind::Help : EntryRequest::Kind::Version, {}, {}};
        } else {
            return usage("unknown option " + std::string(name));
        }
    }
    return request;
}

std::string VersionText() {
    return std::string("vevidadido ") + ProgramVersion() +
           "\nThis is free software under the MIT licence: there is NO WARRANTY, to the extent permitted by law.\n";
}

std::string UsageText() {
    return "Usage: vevidadido [--camera SOURCE]\n"
           "       vevidadido /ih\n"
           "       vevidadido --help | --version\n";
}

std::string HelpText(std::string_view programFolder) {
    return UsageText() + R"(
Learns to recognise simple shapes held in front of a webcam: shows the
camera picture, samples it five times a second into 11 x 9 black and white
cells and recognises it against the samples you stored under a label.

Options:
  --camera SOURCE  the camera to show, in place of VEVIDADIDO_CAPTURE: cam:N
                   (the number vevidadido-tool cameras prints),
                   pipewire:NODE_NAME (a PipeWire camera by its node name), a
                   device node such as /dev/video0, a /dev/v4l/by-id/ name
                   with or without the folder, a .y4m recording or a folder
                   of PPM pictures. A camera that is not there yet is waited
                   for
  --help           this text
  --version        the version
  /ih              (first argument) a box about the program, then exit

Environment:
  VEVIDADIDO_CAPTURE  capture sources listed before the PipeWire and the
                      /dev/video* cameras, separated by ":" (device nodes,
                      pipewire:NODE_NAME, .y4m files, folders of PPM
                      pictures); the program shows the first it can use
  VEVIDADIDO_SCALE    1, 2 or 3: the window enlarged by that whole factor
                      (by default the desktop's: GDK_SCALE, Xft.dpi, or the
                      Wayland output's scale)
  SDL_VIDEODRIVER     x11 or wayland: the kind of display to show the window
                      on (by default X11 where there is one)

Files:
  )" + std::string(programFolder) +
           R"(Vevidadido.dat
                      the training, beside the program: loaded at start,
                      written by "Сохранить обучение" (Save training)

Exit status: 0 when the window is closed, and after --help, --version and
/ih; 1 when there is no display to show the window on; 2 for a wrong
command line or a camera that cannot be named. See man vevidadido.
)";
}

namespace {

// The N of "cam:N", or nothing when what follows is no number.
std::optional<int> CameraNumber(std::string_view text) {
    // Four digits hold the number to 9999, so the sum below cannot overflow an int. "0007" is read
    // as 7, and a sign or a blank is refused by the digit test.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// "cannot name <what> as the camera: <why>".
platform::Failure<std::string> CannotName(const std::string& what, std::string_view why) {
    return platform::Failure{"cannot name " + what + " as the camera: " + std::string(why)};
}

}  // namespace

platform::Result<std::string> CameraList(const std::string& source, const platform::capture::CaptureEnvironment& env) {
    namespace capture = platform::capture;
    constexpr std::string_view prefix = "cam:";
    if (source.starts_with(prefix)) {
        const auto number = CameraNumber(std::string_view(source).substr(prefix.size()));
        if (!number) {
            return platform::Failure{"no camera " + source +
                                     ": a camera is named by its number as vevidadido-tool cameras prints it, such "
                                     "as cam:0"};
        }
        const capture::CaptureDeviceReport report = capture::LookUpCaptureDevice(env, *number);
        // CameraNumber takes digits alone, so the number is not negative and the cast keeps its
        // value.
        if (size_t(*number) >= report.usable.size()) {
            if (*number == 0) return env.fileList;  // the first camera to come, as without --camera
            return platform::Failure{capture::NoCameraLine(report, *number, env)};
        }
        return capture::StableDevicePath(report.usable[size_t(*number)], env);
    }
    // The capture list separates its entries with ":", so a second one after the prefix would
    // break the name in two.
    if (source.starts_with(capture::kPipeWirePrefix)) {
        // A PipeWire camera by its node name, which survives a replug.
        if (source.size() == capture::kPipeWirePrefix.size() ||
            source.find(':', capture::kPipeWirePrefix.size()) != std::string::npos) {
            return CannotName(source, "give the node name after pipewire:");
        }
        return source;
    }
    std::string path = source;
    struct stat info {};
    // A bare name that stat finds in the working folder stays a relative path; otherwise it moves
    // under by-id. A source with a "/" is not tested for presence, which lets an unplugged camera
    // through to be waited for.
    if (path.find('/') == std::string::npos && ::stat(path.c_str(), &info) != 0) {
        path = env.deviceFolder + "/v4l/by-id/" + path;
    }
    // Tested after the by-id folder was put in front, so a ":" in the device folder is caught too
    // and the message shows the full path.
    if (path.find(':') != std::string::npos) {
        return CannotName(path, "a path with \":\" cannot be used");
    }
    return path;
}

void ShowInfoBox() {
    const std::string text = "Vevidadido " + std::string(ProgramVersion()) + "\r\n\r\n" +
                             std::string(
                                 "Учится узнавать простые фигуры, показанные веб-камере.\r\n"
                                 "Learns to recognise simple shapes held in front of a webcam."_cp);
    platform::MessageBoxA(0, text, "Vevidadido", platform::MB_OK | platform::MB_ICONINFORMATION);
}

namespace {

// One line on standard error when the training file the store loaded at
// start is not in the program's own form; the load itself is the store's.
void TellTrainingFileForm(TClassMainForm_F443A8& root) {
    // The path comes from the store's own memory, so the note is about the file the store was
    // pointed at. The cast is unchecked and relies on the Store container holding this schema
    // class, already built.
    const auto* store = static_cast<TClassMultiElement_F6B57C*>(root.Store->Boundary()->Schema);
    TData path;
    store->FilePathMemory->Value(path, 0);
    const std::string file = ToString(path).Str();
    const auto bytes = platform::ReadWholeFile(file);
    if (!bytes) return;
    const std::string note = app::StartupNote(app::ExamineTrainingFile(*bytes), file);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
}

// Asks for the main window at each call, because RunApplication installs this function before the
// main form has been built.
void MainWindowMessageBox(std::string_view text, std::string_view caption) {
    platform::MessageBoxA(platform::ApplicationMainWindow(), text, caption, platform::MB_OK);
}

}  // namespace

void ConnectRuntime() {
    SetGuiThread(&platform::WindowSystemGuiThread());
    SetMessageBox(MainWindowMessageBox);
}

void RegisterProgramResources() {
    ConnectRuntime();
    platform::RegisterStandardControls();
    platform::RegisterCaptureWindowClass();
    app::RegisterAppResources();
    RegisterAppIcon();
}

int RunApplication() {
    RegisterProgramResources();
    // Dispatch is still off: building fires nothing.
    auto schema = std::make_unique<TClassMainForm_F443A8>();
    // Start comes before the note, which needs the path the store was given at start. The loop
    // comes after it, because it does not return until the main window closes.
    schema->MainForm->Start();
    TellTrainingFileForm(*schema);
    platform::RunMessageLoop();
    // The closing main form switched dispatch off again: tearing down fires
    // nothing.
    schema.reset();
    return 0;
}
