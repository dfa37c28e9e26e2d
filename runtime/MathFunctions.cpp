/*
 * Looks up functions by name and computes their values from arguments that are already numbers.
 * While compiling, the evaluator uses a table entry's argument limits to parse the call and stores
 * its id in the program. At run time that id selects a formula here, with min and max reduced one
 * argument at a time before their final step. The formulas are chained from checked operations, so
 * a bad intermediate result throws TMathError at once instead of reaching the caller as a number.
 */
#include "runtime/MathFunctions.h"

#include <array>
#include <cmath>

#include "runtime/MathArith.h"

namespace mathparse {

namespace {

// Names must be lower case, because the scanner lowers the text and the lookup compares exactly.
constexpr std::array<TFunctionInfo, 30> kFunctions = {{
    {"cos", TFunction::Cos, 1, 1},     {"sin", TFunction::Sin, 1, 1},       {"tg", TFunction::Tg, 1, 1},
    {"ctg", TFunction::Ctg, 1, 1},     {"arccos", TFunction::Arccos, 1, 1}, {"arcsin", TFunction::Arcsin, 1, 1},
    {"arctg", TFunction::Arctg, 1, 1}, {"arcctg", TFunction::Arcctg, 1, 1}, {"atan", TFunction::Atan, 2, 2},
    {"ch", TFunction::Ch, 1, 1},       {"sh", TFunction::Sh, 1, 1},         {"th", TFunction::Th, 1, 1},
    {"cth", TFunction::Cth, 1, 1},     {"arcch", TFunction::Arcch, 1, 1},   {"arcsh", TFunction::Arcsh, 1, 1},
    {"arcth", TFunction::Arcth, 1, 1}, {"arccth", TFunction::Arccth, 1, 1}, {"log", TFunction::Log, 2, 2},
    {"lg", TFunction::Lg, 1, 1},       {"ln", TFunction::Ln, 1, 1},         {"exp", TFunction::Exp, 1, 1},
    {"sqr", TFunction::Sqr, 1, 1},     {"sqrt", TFunction::Sqrt, 1, 1},     {"abs", TFunction::Abs, 1, 1},
    {"sign", TFunction::Sign, 1, 1},   {"round", TFunction::Round, 1, 2},   {"frac", TFunction::Frac, 1, 2},
    {"trunc", TFunction::Trunc, 1, 2}, {"min", TFunction::Min, 1, 0},       {"max", TFunction::Max, 1, 0},
}};

constexpr double kTwo63 = 9223372036854775808.0;

// sin and cos of an angle of 2^63 or more in magnitude are 0: the processor
// instruction the original relied on gave up on such angles.
double Periodic(double (*fn)(double), double x, double k) {
    const double a = Mul(x, k);
    if (std::fabs(a) >= kTwo63) return 0.0;
    return Checked(fn(a), a);
}

// Dividing by k turns radians back into the caller's unit: y = x = 1 gives 0.785, and with k =
// pi/180 that is 45.
double Atan2(double y, double x, double k) { return Div(Checked(std::atan2(y, x), y, x), k); }

// The hyperbolic functions by their exponential formulas, each step stored
// as a double: th and cth overflow for arguments above about 354.
double Hyperbolic(TFunction id, double x) {
    switch (id) {
    case TFunction::Ch: {
        const double c = Exp(x);
        return Div(Add(c, Div(1, c)), 2);
    }
    case TFunction::Sh: {
        const double c = Exp(x);
        return Div(Sub(c, Div(1, c)), 2);
    }
    case TFunction::Th: {
        const double c = Exp(Mul(2, x));
        return Div(Sub(c, 1), Add(c, 1));
    }
    default: {  // Cth
        // At x = 0, c is 1 and the divisor 0, so cth(0) is a calculation error.
        const double c = Exp(Mul(2, x));
        return Div(Add(c, 1), Sub(c, 1));
    }
    }
}

double InverseHyperbolic(TFunction id, double x) {
    switch (id) {
    case TFunction::Arcch: return Ln(Add(x, Sqrt(Sub(Mul(x, x), 1))));
    case TFunction::Arcsh: return Ln(Add(x, Sqrt(Add(Mul(x, x), 1))));
    // Outside -1 < x < 1 this fails: x = 1 divides by zero, and beyond it the logarithm gets a
    // negative number.
    case TFunction::Arcth: return Div(Ln(Div(Add(1, x), Sub(1, x))), 2);
    default: return Div(Ln(Div(Add(x, 1), Sub(x, 1))), 2);  // Arccth
    }
}

// round, frac and trunc work in steps of p.
double Stepped(TFunction id, double x, double p) {
    // For x = 7.3 and p = 0.5, q is 14.6: round gives 15 * 0.5 = 7.5, trunc 7 and frac about 0.3.
    // A step of 0 fails here.
    const double q = Div(x, p);
    switch (id) {
    case TFunction::Round: return Mul(static_cast<double>(RoundEven64(q)), p);
    case TFunction::Trunc: return Mul(static_cast<double>(Trunc64(q)), p);
    default: return Mul(Sub(q, std::trunc(q)), p);  // Frac
    }
}

double Trigonometric(TFunction id, double x, double k) {
    switch (id) {
    case TFunction::Cos: return Periodic(std::cos, x, k);
    case TFunction::Sin: return Periodic(std::sin, x, k);
    case TFunction::Tg: {
        const double a = Mul(x, k);
        return Checked(std::tan(a), a);
    }
    case TFunction::Ctg: {
        const double a = Mul(x, k);
        return Div(1, Checked(std::tan(a), a));
    }
    // For x beyond 1 in magnitude the root's operand is negative, which raises the calculation
    // error for arccos and arcsin.
    case TFunction::Arccos: return Atan2(Sqrt(Sub(1, Mul(x, x))), x, k);
    case TFunction::Arcsin: return Atan2(x, Sqrt(Sub(1, Mul(x, x))), k);
    case TFunction::Arctg: return Atan2(x, 1, k);
    // Passing x as the second operand keeps the angle between 0 and pi: x = -1 gives 135 degrees,
    // not -45.
    default: return Atan2(1, x, k);  // Arcctg
    }
}

}  // namespace

const TFunctionInfo* FindFunction(std::string_view name) {
    for (const TFunctionInfo& f : kFunctions)
        if (f.Name == name) return &f;
    return nullptr;
}

// Reads args[0] unconditionally, so at least one argument is required; the parser ensures this.
double ApplyFunction(TFunction id, const double* args, int count, double angleFactor) {
    const double x = args[0];
    switch (id) {
    case TFunction::Cos:
    case TFunction::Sin:
    case TFunction::Tg:
    case TFunction::Ctg:
    case TFunction::Arccos:
    case TFunction::Arcsin:
    case TFunction::Arctg:
    case TFunction::Arcctg: return Trigonometric(id, x, angleFactor);
    case TFunction::Atan: return Atan2(x, args[1], angleFactor);
    case TFunction::Ch:
    case TFunction::Sh:
    case TFunction::Th:
    case TFunction::Cth: return Hyperbolic(id, x);
    case TFunction::Arcch:
    case TFunction::Arcsh:
    case TFunction::Arcth:
    case TFunction::Arccth: return InverseHyperbolic(id, x);
    // log(2, 8) is ln 8 / ln 2 = 3; base 1 divides by zero and fails.
    case TFunction::Log: return Div(Ln(args[1]), Ln(x));  // the base comes first
    case TFunction::Lg: return Checked(std::log10(x), x);
    case TFunction::Ln: return Ln(x);
    case TFunction::Exp: return Exp(x);
    case TFunction::Sqr: return Mul(x, x);
    case TFunction::Sqrt: return Sqrt(x);
    case TFunction::Abs: return !(x >= 0) ? -x : x;
    case TFunction::Sign: return x < 0 ? -1.0 : x > 0 ? 1.0 : x;
    case TFunction::Round:
    case TFunction::Frac:
    case TFunction::Trunc: return Stepped(id, x, count > 1 ? args[1] : 1.0);
    // Earlier Fold steps have already left the extreme value as the single argument: min(3, 1, 2)
    // folds to 1, then 1 again.
    case TFunction::Min:
    case TFunction::Max: return x;
    }
    return x;
}

// On a tie, or when either value is not a number, the comparison is false and the current value
// stays.
double FoldFunction(TFunction id, double current, double next) {
    if (id == TFunction::Min) return current > next ? next : current;
    return current < next ? next : current;
}

}  // namespace mathparse
