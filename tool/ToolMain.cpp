#include "tool/ToolMain.h"

#include <string>

#include "app/qxMainForm_F443A8.h"

#include "tool/CamerasCommand.h"
#include "tool/CheckCommand.h"
#include "tool/CommandLine.h"
#include "tool/LearnCommand.h"
#include "tool/RecogniseCommand.h"
#include "tool/ShowCommand.h"

namespace tool {

namespace {

// The commands, up to the sampling period of a camera.
constexpr std::string_view kHelpCommands = R"(Usage: vevidadido-tool COMMAND ARGUMENTS

Looks at the training files of Vevidadido, recognises recorded frames and
learns from them with the program's own training store and frame sampler,
so the answers and the files are the ones its window would give; lists the
cameras the program finds.

Commands:
  show FILE     every line of a training file with its line number: a
                sample as its label and its 11 x 9 grid (# dark, . light)
  check FILE    samples per label, exact duplicates, samples with identical
                or inverse patterns but different labels, and each sample
                recognised against all the others (leave-one-out), with the
                share that gets its own label and a confusion table
  recognise FILE SOURCE [--threshold N] [--label TEXT] [--last N]
            [--changes]
                samples every frame of SOURCE as the program samples its
                camera preview and recognises it against FILE; prints one
                line per frame: the frame number (from 1), the
                99-character pattern and the result text. Each line is
                flushed at once, so a pipe sees it. From a camera it runs
                until Ctrl-C or SIGTERM (exit status 0) or --last
  learn FILE LABEL SOURCE [--threshold N] [--every K] [--first A]
        [--last B] [--dry-run]
                samples the frames of SOURCE as recognise does and stores
                each chosen frame in FILE as a sample LABEL=pattern, the way
                the window's "Запомнить" stores the next frame, then saves
                FILE as the window saves it (a missing FILE is created);
                prints per frame the frame number, the pattern and the
                result the frame got before it was stored, then a summary.
                From a camera it records --last B frames (hold the shape in
                front of it), telling on standard error when it starts and
                how many frames are left; FILE is saved only after the
                last one; Ctrl-C or SIGTERM saves nothing
  cameras       the capture devices in the order the program numbers
                them (the VEVIDADIDO_CAPTURE entries, then /dev/video*):
                number, node or path, card name, driver, and the formats
                and frame sizes the camera offers; the program opens
                number 0. Devices it cannot use follow with "-" and the
                reason (no permission, in use, not a capture node)

SOURCE is a recording, a .y4m file or a folder of PPM pictures, played
once through; or a camera, sampled live every )";

// The sources after the sampling period, up to the options of recognise.
constexpr std::string_view kHelpSources = R"( ms as the window samples
it: cam:N (the number cameras prints, such as cam:0), a device node such as
/dev/video0, or a /dev/v4l/by-id/ name, with or without the folder.

Options of recognise:
)";

// The options of recognise after the threshold.
constexpr std::string_view kHelpRecognise = R"(  --label TEXT   the text of the label box (default empty)
  --last N       stops after frame N
  --changes      prints a frame only when its result text differs from the
                 previous frame's (the first frame always)

Options of learn:
)";

// The options of learn after the threshold, and the rest.
constexpr std::string_view kHelpLearn = R"(  --every K      every K-th frame from the first one learnt (default 1)
  --first A      the first frame learnt (default 1)
  --last B       the last frame learnt (default the recording's last;
                 from a camera it must be given)
  --dry-run      prints the same but leaves FILE alone
LABEL is the text of the label box, in UTF-8; it must be writable in
Windows-1251 and hold no line break. As in the window, a "=" in it ends the
label and "%2" in it is filled with the pattern. A LABEL that starts with
"-" goes after "--".

FILE is read as the program reads Vevidadido.dat: Windows-1251 text whose
lines end with CR LF (or CR). Output is UTF-8.

Exit status: 0 done (cameras also when it finds none, recognise also when
stopped); 1 check found conflicting labels, or the camera failed part way,
or learn was stopped (FILE is then left as it was); 2 a file could not be
read or written, a camera cannot be opened, or the command line is wrong
(learn then leaves FILE as it was).
)";

// The option both sampling commands take, over the main window's range.
std::string ThresholdOption() {
    using MainSchema = TClassMainForm_F443A8;
    return "  --threshold N  the black-and-white level, " + std::to_string(MainSchema::kLowestThreshold) + " to " +
           std::to_string(MainSchema::kHighestThreshold) + " (default " + std::to_string(MainSchema::kStartThreshold) +
           ")\n";
}

}  // namespace

int WriteHelp(std::ostream& out) {
    out << kHelpCommands << TClassMainForm_F443A8::kSampleIntervalMs << kHelpSources << ThresholdOption()
        << kHelpRecognise << ThresholdOption() << kHelpLearn;
    return kExitOk;
}

int UsageError(std::ostream& err, std::string_view problem) {
    err << "vevidadido-tool: " << problem << "\n"
        << "Try 'vevidadido-tool --help'.\n";
    return kExitTrouble;
}

int FileError(std::ostream& err, std::string_view problem) {
    err << "vevidadido-tool: " << problem << "\n";
    return kExitTrouble;
}

int RunTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args[0];
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") return WriteHelp(out);
    if (command == "show") return Show(rest, out, err);
    if (command == "check") return Check(rest, out, err);
    if (command == "recognise" || command == "recognize") return Recognise(rest, out, err);
    if (command == "learn") return Learn(rest, out, err);
    if (command == "cameras") return Cameras(rest, out, err);
    return UsageError(err, "unknown command " + command);
}

}  // namespace tool
