#include "tool/ToolMain.h"

#include "tool/CamerasCommand.h"
#include "tool/CheckCommand.h"
#include "tool/CommandLine.h"
#include "tool/RecogniseCommand.h"
#include "tool/ShowCommand.h"

namespace tool {

namespace {

constexpr std::string_view kHelp = R"(Usage: vevidadido-tool COMMAND ARGUMENTS

Looks at the training files of Vevidadido and recognises recorded frames
with the program's own training store and frame sampler, so the answers
are the ones its window would give; lists the cameras the program finds.

Commands:
  show FILE     every line of a training file with its line number: a
                sample as its label and its 11 x 9 grid (# dark, . light)
  check FILE    samples per label, exact duplicates, samples with identical
                or inverse patterns but different labels, and each sample
                recognised against all the others (leave-one-out), with the
                share that gets its own label and a confusion table
  recognise FILE SOURCE [--threshold N] [--label TEXT]
                samples every frame of SOURCE, a .y4m file or a folder of
                PPM pictures, as the program samples its camera preview and
                recognises it against FILE; prints one line per frame: the
                frame number (from 1), the 99-character pattern and the
                result text
  cameras       the capture devices in the order the program numbers
                them (the VEVIDADIDO_CAPTURE entries, then /dev/video*):
                number, node or path, card name, driver, and the formats
                and frame sizes the camera offers; the program opens
                number 0. Devices it cannot use follow with "-" and the
                reason (no permission, in use, not a capture node)

Options of recognise:
  --threshold N  the black-and-white level, 1 to 785 (default 390)
  --label TEXT   the text of the label box (default empty)

FILE is read as the program reads Vevidadido.dat: Windows-1251 text whose
lines end with CR LF (or CR). Output is UTF-8.

Exit status: 0 done (cameras also when it finds none); 1 check found
conflicting labels; 2 a file could not be read or the command line is
wrong.
)";

}  // namespace

int WriteHelp(std::ostream& out) {
    out << kHelp;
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
    if (command == "cameras") return Cameras(rest, out, err);
    return UsageError(err, "unknown command " + command);
}

}  // namespace tool
