// libFuzzer target for the text conversions of the runtime: text to integer,
// text to real, real to text, and the conversions of a String value that use
// them. The input is the text; its first eight bytes are also read as a
// double, so every bit pattern (NaN, infinities, subnormals) reaches real to
// text. Besides running clean under the sanitizers, the results keep simple
// invariants: an integer survives a trip through its text, real to text
// writes positional notation that reads back within 15 significant digits,
// and that reading written again gives the same text. Built by
// scripts/fuzz.sh, outside the default build.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/Share.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

void CheckInteger(std::string_view text) {
    const int32_t value = StrToInt(text);
    Check(StrToInt(IntToStr(value).View()) == value, "an integer survives its text");
    Check(StrToInt(std::string(text) + "x") == value, "a character after the digits changes nothing");
    TData data;
    MakeString(AnsiString(text), data);
    Check(ToInteger(data) == value, "ToInteger of a String is text to integer");
    const int32_t index = ToIndex(data);
    if (text.empty() || (value == 0 && text[0] != '0')) Check(index == -1, "no number is index -1");
    else Check(index == value, "ToIndex of a number is the number");
}

// Positional notation: an optional "-", digits, at most one "." followed by
// digits not ending in 0; below 1 it starts with "0.".
void CheckRealText(std::string_view s) {
    std::string_view body = s;
    if (!body.empty() && body[0] == '-') body.remove_prefix(1);
    Check(!body.empty(), "real to text is not empty");
    const std::size_t point = body.find('.');
    Check(body.find_first_not_of("0123456789.") == std::string_view::npos, "only digits and a point");
    if (point == std::string_view::npos) return;
    Check(point > 0 && point + 1 < body.size(), "digits on both sides of the point");
    Check(body.find('.', point + 1) == std::string_view::npos, "one point at most");
    Check(body.back() != '0', "no trailing zeros after the point");
    Check(point == 1 || body[0] != '0', "no leading zeros");
}

void CheckReal(double x) {
    const std::string s = RealToStr(x).Str();
    if (std::isnan(x)) return Check(s == "NAN", "NaN writes NAN");
    if (std::isinf(x)) return Check(s == (x < 0 ? "-INF" : "INF"), "infinities write INF");
    CheckRealText(s);
    const double y = StrToReal(s);
    if (std::isinf(y)) {
        // Only values that round above the largest double at 15 digits.
        Check(std::fabs(x) >= 1.797693134862315e308, "only the top of the range overflows");
        return;
    }
    Check(std::signbit(x) == std::signbit(y) || x == 0, "the sign survives");
    Check(std::fabs(y - x) <= 5.2e-15 * std::fabs(x) + DBL_TRUE_MIN, "within 15 significant digits");
    if (std::fabs(x) >= DBL_MIN && std::fabs(y) >= DBL_MIN)
        Check(RealToStr(y).Str() == s, "15 digits read and written again are the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    CheckInteger(text);

    const double real = StrToReal(text);
    Check(!std::isnan(real), "text to real never gives NaN");
    TData data;
    MakeString(AnsiString(text), data);
    Check(ToReal(data) == real, "ToReal of a String is text to real");
    CheckReal(real);

    if (size >= 8) {
        double raw;
        std::memcpy(&raw, bytes, sizeof raw);
        CheckReal(raw);
    }
    return 0;
}
