#include "tool/ToolText.h"

#include <cstdio>

#include "platform/text/Cp1251.h"

namespace tool {

void WriteLine(std::ostream& out, std::string_view cp1251) { out << platform::cp1251::ToUtf8(cp1251) << '\n'; }

std::string Quoted(std::string_view cp1251) {
    std::string text = "\"";
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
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
    std::vector<std::string> rows(kRows, std::string(kColumns, '-'));
    for (size_t n = 0; n < pattern.size() && n < size_t(kColumns * kRows); ++n) {
        const char c = pattern[n];
        rows[n / kColumns][n % kColumns] = c == '0' ? '#' : c == '1' ? '.' : '?';
    }
    return rows;
}

std::string PadLeft(std::string_view text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string PadRight(std::string_view text, size_t width) {
    return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string Percent(int part, int whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

}  // namespace tool
