/*
 * Converts values between integers, reals and text, choosing the path by the source's kind. The
 * kind switches hand texts to the two parsers and reals to the rounding or formatting routine; a
 * kind they don't list yields zero, an empty text or, for an index, -1. Malformed input also ends
 * in such a fallback or in the part that could be read.
 */
#include "runtime/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops at the first non-digit, so "12ab" gives 12 and a text with no leading digits gives 0.
// Unsigned arithmetic makes long numerals wrap: "4294967297" gives 1.
int32_t StrToInt(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        pos = 1;
    }
    uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10u + uint32_t(text[pos] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// Characters that fit nowhere are skipped, not treated as the end: "1 234.5" reads as 1234.5. A
// second point does end the number, so "1.2.3" gives 1.2.
double StrToReal(std::string_view text) {
    // Gather a canonical numeral, then let the C library round it correctly.
    std::string numeral;
    std::size_t pos = 0;
    if (!text.empty() && text[0] == '-') {
        numeral.push_back('-');
        pos = 1;
    }
    bool point = false;
    bool digits = false;
    int32_t exponent = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            numeral.push_back(c);
            digits = true;
        } else if (c == '.') {
            if (point) break;
            point = true;
            numeral.push_back('.');
        } else if (c == 'E' || c == 'e') {
            exponent = StrToInt(text.substr(pos + 1));
            break;
        }
    }
    if (!digits) return 0.0;
    numeral += 'e';
    numeral += std::to_string(exponent);
    return std::strtod(numeral.c_str(), nullptr);
}

AnsiString IntToStr(int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. No terminator is written; the length comes from the end pointer.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return AnsiString(std::string_view(digits, std::size_t(end.ptr - digits)));
}

AnsiString RealToStr(double value) {
    if (std::isnan(value)) return AnsiString("NAN");
    if (std::isinf(value)) return AnsiString(value < 0 ? "-INF" : "INF");
    // Catches negative zero too, which would otherwise come out as "-0".
    if (value == 0) return AnsiString("0");

    // 15 significant digits, correctly rounded, then laid out positionally.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string_view s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.remove_prefix(1);
    std::string digits;
    digits += s[0];
    digits += s.substr(2, 14);
    // Searches buf, not s, because atoi needs the terminated buffer. For 1234.5 the exponent is 3,
    // so the digits split into "1234" and "5" plus zeros, trimmed below.
    const int exponent = std::atoi(buf + std::string_view(buf).find('e') + 1);

    std::string intPart;
    std::string fracPart;
    if (exponent >= 0) {
        if (exponent + 1 >= int(digits.size())) {
            intPart = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            intPart = digits.substr(0, exponent + 1);
            fracPart = digits.substr(exponent + 1);
        }
    } else {
        intPart = "0";
        // For 0.00125 the exponent is -3, which puts two zeros before "125".
        fracPart = std::string(-exponent - 1, '0') + digits;
    }
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();

    std::string out;
    if (negative) out += '-';
    out += intPart;
    if (!fracPart.empty()) out += '.' + fracPart;
    return AnsiString(out);
}

int32_t RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // default mode: halves to even
    // Casting a value outside the 64-bit range would be undefined, so it gives 0. Within it the
    // low 32 bits are kept: 3000000000 becomes -1294967296.
    if (r >= 9.2233720368547758e18 || r < -9.2233720368547758e18) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(r)));
}

int32_t share_detail::ToIntegerOther(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: return StrToInt(data.StrValue);
    case dtReal: return RoundToInt(data.RealValue);
    default: return 0;
    }
}

AnsiString share_detail::ToStringOther(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return IntToStr(data.IntValue);
    case dtString: return data.StrValue;
    case dtReal: return RealToStr(data.RealValue);
    default: return AnsiString();
    }
}

double ToReal(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: return StrToReal(data.StrValue);
    case dtReal: return data.RealValue;
    default: return 0.0;
    }
}

int32_t ToIndex(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: {
        const std::string_view text = data.StrValue;
        if (text.empty()) return -1;
        const int32_t value = StrToInt(text);
        // A parsed 0 counts only when the text starts with the digit 0: "0" gives 0, but "abc" and
        // "-0" give -1.
        if (value == 0 && text[0] != '0') return -1;
        return value;
    }
    case dtReal: return RoundToInt(data.RealValue);
    default: return -1;
    }
}

// Only an Integer 0 is false; NULL, an empty text and a Real 0 all count as true.
bool IsTrue(const TData& data) { return !(data.Kind == dtInteger && data.IntValue == 0); }

bool IsNull(const TData& data) { return data.Kind == dtNULL; }
