/*
 * Holds the tool's help texts and writes its closing error lines. One table describes the
 * commands; WriteHelp prints all its entries, while WriteCommandHelp picks one and uses its flags
 * to choose the shared sections that belong to it. Numbers that depend on the main window, the
 * threshold range and the sampling interval, are inserted from its constants when the text is
 * written. The failure functions write their message and return the status, so a command can end
 * by returning their result.
 */
#include "tool/Usage.h"

#include <string>

#include "app/qxMainForm_F443A8.h"
#include "tool/ToolText.h"

namespace tool {

namespace {

using MainSchema = TClassMainForm_F443A8;

// Raw strings are printed exactly as laid out, so the indentation and line breaks inside them are
// part of the output. Text starts right after the opening parenthesis to avoid a leading blank
// line.
constexpr std::string_view kIntro = R"(Usage: vevidadido-tool COMMAND ARGUMENTS

Looks at the training files of Vevidadido, recognises recorded frames and
learns from them with the program's own training store and frame sampler,
so the answers and the files are the ones its window would give; lists the
cameras the program finds.

Options:
  --help        this help; after a command, that command's usage alone
  --version     the version of the tool
  --            ends the options: what follows is an argument even when it
                starts with "-"

Commands:
)";

// One command: its line in the usage, and what it does.
struct Command {
    // Compared with the typed name for help only. RunTool picks the command to run with its own
    // comparisons, so a new command has to be added in both places.
    std::string_view name;
    // When empty, the space after the name is left out as well.
    std::string_view arguments;  // after the name, on the usage line
    // Printed both in the full help and under the command's own usage. It must end with a line
    // break, since nothing is put between entries.
    std::string_view entry;      // its entry in the list of commands
    // Also brings in the options: a command with this flag gets the threshold line and the options
    // of recognise, unless it is learn.
    bool sources = false;        // takes a SOURCE
    // Adds the paragraph on how FILE is read to the command's own usage.
    bool file = false;           // takes a training FILE
};

// The full help lists the commands in this order. The two closing values of each entry are
// `sources` and `file`, in that order.
constexpr Command kCommands[] = {
    {"show", "FILE", R"(  show FILE     every line of a training file with its line number: a
                sample as its label and its 11 x 9 grid (# dark, . light)
)",
     false, true},
    {"check", "FILE", R"(  check FILE    samples per label, exact duplicates, samples with identical
                or inverse patterns but different labels, and each sample
                recognised against all the others (leave-one-out), with the
                share that gets its own label and a confusion table
)",
     false, true},
    {"recognise", "FILE SOURCE [--threshold N] [--label TEXT] [--last N] [--changes]",
     R"(  recognise FILE SOURCE [--threshold N] [--label TEXT] [--last N]
            [--changes]
                samples every frame of SOURCE as the program samples its
                camera preview and recognises it against FILE; prints one
                line per frame: the frame number (from 1), the
                99-character pattern and the result text. Each line is
                flushed at once, so a pipe sees it. From a camera it runs
                until Ctrl-C or SIGTERM (exit status 0) or --last
)",
     true, true},
    {"learn", "FILE LABEL SOURCE [--threshold N] [--every K] [--first A] [--last B] [--dry-run]",
     R"(  learn FILE LABEL SOURCE [--threshold N] [--every K] [--first A]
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
)",
     true, true},
    {"cameras", "", R"(  cameras       the capture devices in the order the program numbers
                them (the VEVIDADIDO_CAPTURE entries, the PipeWire
                cameras, then the other /dev/video* nodes): number, node,
                path or pipewire:NODE_NAME, route, card name, driver,
                and the formats and frame sizes the camera offers; the
                program opens number 0. Devices it cannot use follow with
                "-" and the reason (no permission, in use, not a capture
                node)
)",
     false, false},
};

// The sources, up to the sampling period of a camera.
constexpr std::string_view kSources = R"(SOURCE is a recording, a .y4m file or a folder of PPM pictures, played
once through; or a camera, sampled live every )";

// The sources after the sampling period.
constexpr std::string_view kCameras = R"( ms as the window samples
it: cam:N (the number cameras prints, such as cam:0), pipewire:NODE_NAME (a
PipeWire camera by its node name), a device node such as /dev/video0, or a
/dev/v4l/by-id/ name, with or without the folder.
)";

// The threshold line is not here: ThresholdOption builds it, and it is printed just before this
// text, so the column of descriptions has to match.
constexpr std::string_view kRecogniseOptions = R"(  --label TEXT   the text of the label box (default empty)
  --last N       stops after frame N
  --changes      prints a frame only when its result text differs from the
                 previous frame's (the first frame always)
)";

// The note on LABEL belongs to this block because learn is the command that takes one. With the
// LABEL "A=B" the stored line starts "A=B=", and its first "=" leaves "A" as the label.
constexpr std::string_view kLearnOptions = R"(  --every K      every K-th frame from the first one learnt (default 1)
  --first A      the first frame learnt (default 1)
  --last B       the last frame learnt (default the recording's last;
                 from a camera it must be given)
  --dry-run      prints the same but leaves FILE alone
LABEL is the text of the label box, in UTF-8; it must be writable in
Windows-1251 and hold no line break. As in the window, a "=" in it ends the
label and "%2" in it is filled with the pattern. A LABEL that starts with
"-" goes after "--".
)";

// Printed in the full help and for each command whose `file` flag is set, so it names the commands
// that treat a file differently.
constexpr std::string_view kFile = R"(FILE is read as the program reads Vevidadido.dat: Windows-1251 text whose
lines end with CR LF (or CR). show, check and learn refuse a file that is
not text; show and check tell of a file in another form (LF line ends, a
byte-order mark, UTF-8 text) and how the program reads it, and learn
refuses to add to one. Output is UTF-8.
)";

// Printed after the usage of every command, cameras included, so each status says which command it
// applies to.
constexpr std::string_view kExitStatuses = R"(Exit status: 0 done (cameras also when it finds none, recognise also when
stopped); 1 check found conflicting labels, or show or check found a file
in another form, or the camera failed part way, or learn was stopped (FILE
is then left as it was); 2 a file could not be read or written or is not a
training file, a camera cannot be opened, or the command line is wrong
(learn then leaves FILE as it was).
)";

// The option both sampling commands take, over the main window's range.
std::string ThresholdOption() {
    // Taking the limits and the default from the main window's constants keeps the help in step
    // when they change.
    return "  --threshold N  the black-and-white level, " + std::to_string(MainSchema::kLowestThreshold) + " to " +
           std::to_string(MainSchema::kHighestThreshold) + " (default " + std::to_string(MainSchema::kStartThreshold) +
           ")\n";
}

// The interval completes a sentence split in two: kSources ends with "every " and kCameras begins
// with " ms". Changing either edge changes the spacing around the number.
void WriteSources(std::ostream& out) { out << kSources << MainSchema::kSampleIntervalMs << kCameras; }

}  // namespace

void WriteHelp(std::ostream& out) {
    out << kIntro;
    for (const Command& command : kCommands) out << command.entry;
    // The last entry already ended its line, so this one newline makes a blank line before the
    // sources.
    out << '\n';
    WriteSources(out);
    out << "\nOptions of recognise:\n"
        << ThresholdOption() << kRecogniseOptions << "\nOptions of learn:\n"
        << ThresholdOption() << kLearnOptions << '\n'
        << kFile << '\n'
        << kExitStatuses;
}

bool WriteCommandHelp(std::ostream& out, std::string_view name) {
    // RunTool accepts both spellings but the table holds one, so the usage appears under
    // "recognise". `name` is only a view and the literal it now points to lives for the whole run.
    if (name == "recognize") name = "recognise";
    for (const Command& command : kCommands) {
        // Names must match whole: neither "learns" nor "le" finds learn.
        if (command.name != name) continue;
        out << "Usage: vevidadido-tool " << command.name << (command.arguments.empty() ? "" : " ") << command.arguments
            << "\n\n"
            << command.entry;
        if (command.sources) {
            out << '\n';
            WriteSources(out);
            // The full help titles the options by command; here the command is already known, so a
            // plain heading is enough.
            out << "\nOptions:\n" << ThresholdOption() << (name == "learn" ? kLearnOptions : kRecogniseOptions);
        }
        if (command.file) out << '\n' << kFile;
        out << '\n' << kExitStatuses;
        return true;
    }
    // Nothing has been written by now, so the caller is free to report the unknown command
    // instead.
    return false;
}

void WriteVersion(std::ostream& out) { out << "vevidadido-tool " << VV_VERSION << '\n'; }

Exit UsageError(std::ostream& err, std::string_view problem) {
    // The pointer to the help is a line of its own, so the first line holds just the problem.
    err << ToolLine(problem) << "\n"
        << "Try 'vevidadido-tool --help'.\n";
    return Exit::Usage;
}

// Leaves out the pointer to --help, since the trouble here lies with a file and not with how the
// command was typed.
Exit FileError(std::ostream& err, std::string_view problem) {
    err << ToolLine(problem) << "\n";
    return Exit::Failure;
}

Exit Interrupted(std::ostream& err, std::string_view problem) {
    // std::endl flushes the stream, unlike the plain line breaks of the two functions above, so
    // the message is passed on even when `err` is buffered.
    err << ToolLine(problem) << std::endl;
    return Exit::Interrupted;
}

}  // namespace tool
