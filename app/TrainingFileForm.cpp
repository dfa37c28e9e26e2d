/*
 * Examines the bytes of a training file for what would make the program read it differently from
 * what an editor shows, and words the result. ExamineTrainingFile fills one TrainingFileForm, in a
 * pass over the bytes and a pass over the lines as the string list splits them; the other public
 * functions work from that form and do not see the bytes. Nothing here changes a file:
 * ConversionCommand returns shell text for the user to run.
 */
#include "app/TrainingFileForm.h"

#include <cctype>
#include <cstdio>

#include "platform/os/Cp1251.h"
#include "runtime/qxStrList.h"

// g++ 12 reports a false overread inside inlined std::string moves here at
// -O3 (GCC bug 105329, as the top CMakeLists.txt says of its relatives).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

namespace app {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when `text` holds a UTF-8 sequence of two or more bytes and no byte
// outside a well-formed one. Windows-1251 letters rarely pass: a small
// letter is a three-byte lead, and two letters in a row break it.
bool LooksUtf8(std::string_view text) {
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads 0xC0 and 0xC1 could start only overlong forms, and those above 0xF4 would pass
        // U+10FFFF. They get 0 extra bytes, like a stray continuation byte, and end the test.
        const size_t extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                             : lead >= 0xE0 && lead <= 0xEF ? 2
                             : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                            : 0;
        if (extra == 0 || i + extra >= text.size()) return false;
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
        // For 0xD0 0x9A the lead gives 0x10, and 0x10 << 6 | 0x1A is 0x41A.
        char32_t cp = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Refuses a value that a shorter sequence could hold, such as E0 80 80, which decodes to
        // 0, and the surrogates, such as ED A0 80 for U+D800.
        const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        multiByte = true;
        i += extra + 1;
    }
    return multiByte;
}

// A PPM header: "P6" or "P3", then width, height and the largest value.
bool IsPpm(std::string_view bytes) {
    if (bytes.size() < 3 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '3')) return false;
    size_t pos = 2;
    for (int number = 0; number < 3; ++number) {
        // Each number needs white space before it, and the last one also after it: "P6 11 9 255"
        // followed by a line feed passes, while "P6=0101" stops at the first number.
        const size_t start = pos;
        while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
        if (pos == start) return false;
        const size_t digits = pos;
        while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos]))) ++pos;
        if (pos == digits) return false;
    }
    return pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]));
}

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "line 3" or "lines 1, 3, 4", the first ten and how many more.
std::string LineList(const std::vector<int>& lines) {
    constexpr size_t kShown = 10;
    std::string text = lines.size() == 1 ? "line" : "lines";
    for (size_t i = 0; i < lines.size() && i < kShown; ++i) text += (i ? ", " : " ") + std::to_string(lines[i]);
    if (lines.size() > kShown) text += " and " + std::to_string(lines.size() - kShown) + " more";
    return text;
}

std::string ByteName(size_t offset, char byte) {
    char hex[8];
    // The cast through unsigned char keeps a byte such as 0xFF from being sign-extended to
    // 0xFFFFFFFF. Offsets count from 0 and the text from 1: offset 4 with value 7 gives "byte 5 is
    // 0x07".
    std::snprintf(hex, sizeof hex, "0x%02X", unsigned(static_cast<unsigned char>(byte)));
    return "byte " + std::to_string(offset + 1) + " is " + hex;
}

// The text quoted for a shell.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote is added and it is opened again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ByteOrderMarkFinding() {
    static constexpr std::string_view kText =
        "it starts with a UTF-8 byte-order mark: the program reads its three bytes as text, so line 1 begins with ";
    std::string finding(kText);
    finding += '"';
    finding += kByteOrderMark;
    finding += '"';
    return finding;
}

}  // namespace

TrainingFileForm ExamineTrainingFile(std::string_view bytes) {
    TrainingFileForm form;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0 && !form.nulByte) form.nulByte = i;
        if (byte != 0 && (byte < 0x20 || byte == 0x7F) && byte != '\t' && byte != '\n' && byte != '\r' &&
            !form.controlByte) {
            form.controlByte = i;
            form.controlValue = byte;
        }
        // i == 0 is tested first to keep bytes[i - 1] within the text. In "a", CR LF, "b", LF, "c"
        // only the second LF is counted here, and editorLines comes to 3: two line ends and the
        // unfinished last line.
        if (byte == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++form.loneLineFeeds;
        // A line ends at CR LF, CR or LF; the last one needs no break.
        if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++form.editorLines;
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') ++form.editorLines;
    if (IsPpm(bytes)) form.kind = "a PPM picture";
    if (bytes.starts_with("YUV4MPEG2 ")) form.kind = "a YUV4MPEG2 video";
    form.byteOrderMark = bytes.starts_with(kByteOrderMark);

    const std::vector<AnsiString> lines = TQXStrList::SplitLines(bytes);
    form.lines = lines.size();
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string_view text = lines[n].View();
        // The mark is itself a well-formed three-byte sequence; left in, it would make an ASCII
        // first line look like UTF-8.
        if (n == 0 && form.byteOrderMark) text.remove_prefix(kByteOrderMark.size());
        if (text.find('=') == std::string_view::npos) form.notSamples.push_back(int(n + 1));
        if (!LooksUtf8(text)) continue;
        if (form.utf8Lines.empty()) {
            const size_t equals = text.find('=');
            form.utf8Example = std::string(equals == 0 || equals == std::string_view::npos ? text.substr(0, 24)
                                                                                           : text.substr(0, equals));
        }
        form.utf8Lines.push_back(int(n + 1));
    }
    return form;
}

// The kind is asked first, as a picture or video may well hold NUL and control bytes too. An empty
// result means that none of the three was found.
std::string NotTextReason(const TrainingFileForm& form) {
    const std::string read = "the program would read it as " + Count(form.lines, "line", "lines");
    if (!form.kind.empty()) return "it is " + std::string(form.kind) + "; " + read;
    if (form.nulByte)
        return "it holds a NUL byte (byte " + std::to_string(*form.nulByte + 1) +
               "): the program cuts a line at a NUL and stops reading at one that starts a line, so " + read +
               " and a save would lose the rest";
    if (form.controlByte)
        return ByteName(*form.controlByte, char(form.controlValue)) + ", a control character, not text; " + read;
    return {};
}

std::vector<std::string> OtherFormFindings(const TrainingFileForm& form) {
    std::vector<std::string> findings;
    if (form.byteOrderMark) findings.push_back(ByteOrderMarkFinding());
    if (form.loneLineFeeds > 0)
        findings.push_back("LF-only line ends (" +
                           Count(form.loneLineFeeds, "line ends with a LF alone", "lines end with a LF alone") +
                           "): the program ends a line only at CR, so it reads the " +
                           Count(form.editorLines, "line", "lines") + " as " + std::to_string(form.lines));
    // The findings are Windows-1251 text: the example is converted to show how it was meant, then
    // added as raw bytes, which show as the program reads them.
    if (!form.utf8Lines.empty())
        findings.push_back("UTF-8 text in " + LineList(form.utf8Lines) +
                           ": the program reads every byte as one Windows-1251 character, so \"" +
                           platform::cp1251::FromUtf8(form.utf8Example) + "\" reads as \"" + form.utf8Example + "\"");
    return findings;
}

// The mark goes first, because Windows-1251 has no character for it and iconv would fail on it.
// The last sed replaces whatever CRs end a line by one, so a line that already ends in CR LF is
// not given a second CR.
std::string ConversionCommand(const TrainingFileForm& form, const std::string& path) {
    std::vector<std::string> stages;
    if (form.byteOrderMark) stages.push_back("sed '1s/^\\xEF\\xBB\\xBF//'");
    if (!form.utf8Lines.empty()) stages.push_back("iconv -f UTF-8 -t WINDOWS-1251");
    if (form.loneLineFeeds > 0) stages.push_back("sed 's/\\r*$/\\r/'");
    if (stages.empty()) return {};
    // The first stage names the file and later ones read the pipe. The result goes to a new file,
    // since the shell would empty the original before it was read.
    std::string command = stages[0] + " " + ShellQuoted(path);
    for (size_t i = 1; i < stages.size(); ++i) command += " | " + stages[i];
    return command + " > " + ShellQuoted(path + ".new");
}

std::string StartupNote(const TrainingFileForm& form, const std::string& path) {
    std::vector<std::string> pieces;
    // A file that is not text gets this one reason alone; remarks on its line ends or encoding
    // would tell the user nothing.
    if (!form.IsText()) {
        pieces.push_back("not a training file: " + NotTextReason(form));
    } else {
        if (form.loneLineFeeds > 0)
            pieces.push_back("LF-only line ends (its " + Count(form.editorLines, "line", "lines") + " read as " +
                             std::to_string(form.lines) + ")");
        if (form.byteOrderMark) pieces.push_back("a UTF-8 byte-order mark");
        if (!form.utf8Lines.empty()) pieces.push_back("UTF-8 text (" + LineList(form.utf8Lines) + ")");
        if (!form.notSamples.empty())
            pieces.push_back(Count(form.notSamples.size(), "line", "lines") + " without \"=\", not samples (" +
                             LineList(form.notSamples) + ")");
    }
    if (pieces.empty()) return {};
    std::string note = "vevidadido: " + path + ": ";
    for (size_t i = 0; i < pieces.size(); ++i) note += (i ? "; " : "") + pieces[i];
    return note + "; loaded as it is, " + Count(form.lines, "line", "lines") + " (vevidadido-tool check " +
           ShellQuoted(path) + " tells more)";
}

}  // namespace app
