#pragma once
// The form of a training file's bytes against the form the program writes
// ("Vevidadido.dat": Windows-1251 text, every line ended by CR LF, a line
// per sample). The program loads any file by its own line rule and says
// nothing; this tells what in a file it would read otherwise than meant,
// for the tool's commands (which all give one verdict on a file) and for
// the program's one line at start. Texts are Windows-1251, as the
// program's texts are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct TrainingFileForm {
    // No text at all: what makes a file no training file.
    std::optional<size_t> nulByte;      // offset of the first NUL
    std::optional<size_t> controlByte;  // offset of the first other control byte (not TAB, LF, CR)
    unsigned char controlValue = 0;     // and its value
    std::string_view kind;              // "a PPM picture", "a YUV4MPEG2 video" or empty
    // Text in another form than the program's.
    bool byteOrderMark = false;  // starts with the UTF-8 byte-order mark
    size_t loneLineFeeds = 0;    // LF bytes without a CR before them
    size_t editorLines = 0;      // lines as a text editor counts them (CR LF, CR or LF ends one)
    std::vector<int> utf8Lines;  // lines (as the program reads them) in UTF-8
    std::string utf8Example;     // the first such line's label (or start), as its bytes
    // As the program reads the file.
    size_t lines = 0;             // the lines it loads
    std::vector<int> notSamples;  // lines without "=": kept, never recognised

    // Text, so it may be a training file.
    bool IsText() const { return !nulByte && !controlByte && kind.empty(); }
    // Text in the program's own form (lines without "=" included).
    bool InProgramForm() const { return IsText() && !byteOrderMark && loneLineFeeds == 0 && utf8Lines.empty(); }
};

TrainingFileForm ExamineTrainingFile(std::string_view bytes);

// Why a file that is not text is no training file, with how the program
// would read it: "it holds a NUL byte (byte 108): ...".
std::string NotTextReason(const TrainingFileForm& form);

// One finding per line for a text in another form, each saying how the
// program reads it; empty for the program's own form.
std::vector<std::string> OtherFormFindings(const TrainingFileForm& form);

// A shell command that writes `path` in the program's form to `path`.new.
std::string ConversionCommand(const TrainingFileForm& form, const std::string& path);

// The program's one line at start about the training file it loaded from
// `path`, without the line break; empty when the file is in its own form
// and every line is a sample.
std::string StartupNote(const TrainingFileForm& form, const std::string& path);

}  // namespace app
