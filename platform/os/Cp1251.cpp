/*
 * Converts whole texts between UTF-8 and Windows-1251 one character at a time, with the
 * per-character rules taken from the header.
 */
#include "platform/os/Cp1251.h"

namespace platform::cp1251 {

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) out.push_back(FromUnicode(DecodeUtf8(utf8, pos)));
    return out;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        const char32_t cp = ToUnicode(b);
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            // Three bytes are the longest form needed, since the table holds 16-bit values: byte
            // 0x88 is U+20AC and becomes E2 82 AC.
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform::cp1251
