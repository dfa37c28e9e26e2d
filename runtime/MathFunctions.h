#pragma once
// The functions of the expression evaluator: the name table with the number
// of arguments each takes, and their values. Angles pass through the angle
// factor k: 1 in radians mode, pi/180 in degrees mode.

#include <cstdint>
#include <string_view>

namespace mathparse {

enum class TFunction : uint8_t {
    Cos,
    Sin,
    Tg,
    Ctg,
    Arccos,
    Arcsin,
    Arctg,
    Arcctg,
    Atan,
    Ch,
    Sh,
    Th,
    Cth,
    Arcch,
    Arcsh,
    Arcth,
    Arccth,
    Log,
    Lg,
    Ln,
    Exp,
    Sqr,
    Sqrt,
    Abs,
    Sign,
    Round,
    Frac,
    Trunc,
    Min,
    Max,
};

struct TFunctionInfo {
    std::string_view Name;  // lower case
    TFunction Id;
    uint8_t MinArgs;
    uint8_t MaxArgs;  // 0: any number (min and max)
};

// The function of a lower-cased name, or nullptr.
const TFunctionInfo* FindFunction(std::string_view name);

// The value of a function of at most two arguments; a second argument left
// out of round, frac or trunc is 1. Errors are raised as TMathError.
double ApplyFunction(TFunction id, const double* args, int count, double angleFactor);

// One step of min or max: the current value and the next argument.
double FoldFunction(TFunction id, double current, double next);

}  // namespace mathparse
