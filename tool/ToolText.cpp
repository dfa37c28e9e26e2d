/*
 * Turns texts, patterns and numbers into the pieces of the tool's output lines, and typed UTF-8
 * into Windows-1251. The formatters work on bytes and leave the encoding alone; WriteLine converts
 * a finished line once, on its way out. Cp1251Exactly goes the other way and stops at the first
 * character that would not survive the conversion.
 */
#include "tool/ToolText.h"

#include <cstdio>

#include "platform/os/Cp1251.h"
#include "tool/PatternScore.h"

namespace tool {

std::string ToolLine(std::string_view text) { return "vevidadido-tool: " + std::string(text); }

void WriteLine(std::ostream& out, std::string_view cp1251) { out << platform::cp1251::ToUtf8(cp1251) << '\n'; }

std::string Quoted(std::string_view cp1251) {
    std::string text = "\"";
    for (const char c : cp1251) {
        // Where char is signed, bytes from 0x80 up are negative; the cast keeps Cyrillic letters
        // from being taken for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Room for four characters and the closing NUL: byte 0x1B is spelt \x1B.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::vector<std::string> PatternRows(std::string_view pattern) {
    constexpr int kColumns = 11;
    constexpr int kRows = 9;
    static_assert(kColumns * kRows == kPatternLength);
    std::vector<std::string> rows(kRows, std::string(kColumns, '-'));
    // Cell n lands in row n / 11, column n % 11, so n = 25 goes to row 2, column 3, both from 0.
    // Characters after the 99th are ignored, and the cells a short pattern does not reach keep
    // their "-".
    for (size_t n = 0; n < pattern.size() && n < kPatternLength; ++n) {
        const char c = pattern[n];
        rows[n / kColumns][n % kColumns] = c == '0' ? '#' : c == '1' ? '.' : '?';
    }
    return rows;
}

std::string PadLeft(std::string_view text, size_t width) {
    // The sizes are compared first because the unsigned difference would wrap for a text longer
    // than `width`; such a text comes back uncut.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string PadRight(std::string_view text, size_t width) {
    return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string Percent(int part, int whole) {
    char text[16];
    // A whole of 0 gives "0.0%" rather than a division by zero.
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

std::string CodePointName(char32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(cp));
    return name;
}

namespace {

// The length of the shortest UTF-8 sequence for `cp`; 0 for a surrogate or
// a number beyond Unicode, which UTF-8 does not carry.
size_t Utf8Length(char32_t cp) {
    // The 0 never equals a number of bytes consumed, so Cp1251Exactly rejects these code points.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

}  // namespace

platform::Result<std::string> Cp1251Exactly(std::string_view utf8) {
    std::string bytes;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t cp = platform::cp1251::DecodeUtf8(utf8, pos);
        // The decoder passes over one byte it cannot read, and reads an
        // overlong form such as C0 80 as the character it spells.
        if (pos - start != Utf8Length(cp)) {
            // Positions count bytes from 1. C0 80 after "ab" uses two bytes for a character that
            // needs one, and is reported as byte 0xC0 at position 3.
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", unsigned(static_cast<unsigned char>(utf8[start])));
            return platform::Failure{std::string("byte ") + byte + " at position " + std::to_string(start + 1) +
                                     " is not UTF-8"};
        }
        const char mapped = platform::cp1251::FromUnicode(cp);
        // The conversion answers "?" for a character the code page lacks, so that byte is accepted
        // only when a "?" was typed.
        if (mapped == '?' && cp != U'?') {
            return platform::Failure{"\"" + std::string(utf8.substr(start, pos - start)) + "\" (" + CodePointName(cp) +
                                     ") is not in Windows-1251"};
        }
        bytes.push_back(mapped);
    }
    return bytes;
}

}  // namespace tool
