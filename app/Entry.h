#pragma once
// The program entry's work, apart from main() so that tests run the same
// code path: the command line, the information box, the resources and
// window classes the schemas need, and one run of the application.

#include <string>
#include <string_view>

#include "platform/capture/CaptureDrivers.h"
#include "platform/os/Result.h"

// The first argument after the program name. An argument that begins and
// ends with a double quote loses those two quotes.
std::string FirstArgument(int argc, const char* const* argv);
// True for exactly "/ih".
bool IsInfoSwitch(const std::string& argument);

// What the command line asks of the program.
struct EntryRequest {
    enum class Kind {
        Run,      // the window, with `camera` when one is named
        InfoBox,  // "/ih" as the first argument
        Help,     // --help: HelpText() to standard output
        Version,  // --version: VersionText() to standard output
        Usage,    // a malformed option: `problem` and UsageText() to standard error, exit 2
    };
    Kind kind = Kind::Run;
    std::string camera;   // --camera SOURCE as given; empty when not given
    std::string problem;  // Usage: the one line that says what is wrong
};

// "/ih" as the first argument is the information box, whatever follows, as
// it always was. Otherwise the arguments are read in order up to "--":
// --help, --version, --camera SOURCE or --camera=SOURCE; a "--" option of
// another name, or --camera without a SOURCE, is a Usage problem. Every
// other argument is left alone, as the program always left it.
EntryRequest ReadCommandLine(int argc, const char* const* argv);

// "vevidadido 1.0" and the licence, with the build's version.
std::string VersionText();
// The synopsis, a few lines.
std::string UsageText();
// The synopsis, the options, the environment variables the program reads
// and where its training file lives (`programFolder`, ending in "/").
std::string HelpText(std::string_view programFolder);

// The capture list a --camera SOURCE stands for, written as
// VEVIDADIDO_CAPTURE would write it; `env` holds the cameras "cam:N" counts
// (VEVIDADIDO_CAPTURE's entries, then the /dev/video* nodes). "cam:N" is the
// N-th of them as `vevidadido-tool cameras` numbers it, named by its
// /dev/v4l/by-id/ link where it has one, so that it is the same camera after
// a replug; "cam:0" with no camera yet leaves the list as it is, so the
// first camera to come is shown. A path is taken as it is, present or not
// (an absent one is waited for); a bare name that is no file here is a name
// under /dev/v4l/by-id/. It fails with the line to show for a "cam:N"
// malformed or beyond the cameras there are, and for a path holding ":",
// which the list cannot carry.
platform::Result<std::string> CameraList(const std::string& source, const platform::capture::CaptureEnvironment& env);
// The information box: the program's name, version and what it does.
void ShowInfoBox();
// Gives the element runtime what it needs of the window system: the GUI
// thread its timer hands ticks to, and the message boxes its elements show,
// owned by the application's main window. Call it on the GUI thread
// (idempotent).
void ConnectRuntime();
// Registers the window classes, bitmaps and the icon the schemas use, and
// connects the runtime (idempotent).
void RegisterProgramResources();
// Builds the root schema, starts it, runs the message loop until the main
// window closes, and destroys the schema. Returns the exit code, 0.
int RunApplication();
