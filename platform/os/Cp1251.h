#pragma once
// The Windows-1251 code page: every text of the program is a byte string in
// it. Conversions to and from Unicode happen only where text meets the
// desktop (glyphs, typed text, window titles, UTF-8 output), and the
// compile-time literal `"Запомнить"_cp` keeps the program's texts readable in
// the source while the program holds the exact bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::cp1251 {

// Unicode code points of the bytes 0x80..0xFF; 0xFFFD where the code page has
// no character (0x98).
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The Unicode code point of one byte.
constexpr char32_t ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(kHighHalf[byte - 0x80]);
}

// The byte of a code point, or '?' when the code page has no such character.
constexpr char FromUnicode(char32_t cp) {
    if (cp < 0x80) return char(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return char(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == cp && cp != 0xFFFD) return char(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at `pos`, advancing it. Malformed input gives
// U+FFFD and skips one byte, so every input has a defined result.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

// UTF-8 text to Windows-1251 bytes; unmappable characters become '?'.
std::string FromUtf8(std::string_view utf8);
// Windows-1251 bytes to UTF-8 text.
std::string ToUtf8(std::string_view bytes);

// Storage of a compile-time converted literal.
template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <Utf8Literal S>
struct Converted {
    static constexpr auto make() {
        struct Result {
            std::array<char, sizeof(S.text)> bytes{};
            std::size_t size = 0;
        } r;
        std::string_view in(S.text, sizeof(S.text) - 1);
        std::size_t pos = 0;
        while (pos < in.size()) r.bytes[r.size++] = FromUnicode(DecodeUtf8(in, pos));
        return r;
    }
    static constexpr auto value = make();
};

}  // namespace platform::cp1251

// "Запомнить"_cp: the Windows-1251 bytes of a UTF-8 literal, converted while
// compiling. The view refers to static storage.
template <platform::cp1251::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    using C = platform::cp1251::Converted<S>;
    return {C::value.bytes.data(), C::value.size};
}
