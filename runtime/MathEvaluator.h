#pragma once
// The recursive-descent evaluator behind the expression element: it scans
// the text and computes while it parses, fetching the numbered arguments
// through the element's data points. Nothing is kept between evaluations
// except the size of the argument cache.
//
// Grammar, weakest level first; the operators of one level associate to the
// left, and the sign binds tighter than "^" (-2^2 is 4, 2^3^2 is 64):
//   expression := term { ("+" | "-") term }
//   term       := power { ("*" | "/" | "div" | "mod") power }
//   power      := signed { "^" signed }
//   signed     := [ "+" | "-" ] factor
//   factor     := argument | "(" expression ")" | numeral | constant | call

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/MathFunctions.h"
#include "runtime/MathScanner.h"
#include "runtime/Share.h"

namespace mathparse {

// An expression text may hold at most this many characters: the position is
// a signed 16-bit number and the end mark takes the next one.
inline constexpr int32_t kMaxExpressionLength = 32766;
// Deeper nesting of parentheses, calls and brackets is a syntax error, so a
// hostile text cannot exhaust the stack.
inline constexpr int32_t kMaxNesting = 1000;

// What one evaluation reads besides its text.
struct TMathInputs {
    const std::vector<TLink>* Arguments = nullptr;  // (*Arguments)[k - 1] supplies %k
    TData* Event = nullptr;  // unconnected plain arguments are taken from it, in order
    double Previous = 0;     // %0
    double AngleFactor = 1;  // 1 in radians, pi/180 in degrees
};

struct TMathOutcome {
    bool Ok = false;
    double Value = 0;
    int8_t ErrorKind = -1;  // kSyntaxError or kCalcError when not Ok
    int32_t Position = 0;   // the scan position when the evaluation ended
};

class TMathEvaluator {
public:
    // Sizes the argument cache to the number of arguments.
    void SetArgumentCount(int32_t count);
    // Evaluates `text`, the expression followed by its end mark.
    TMathOutcome Evaluate(std::string_view text, const TMathInputs& inputs);

private:
    double Expression();
    double Term();
    double Power();
    double Signed();
    double Factor();
    double Numeral(double value);
    double NameFactor();
    double Call(const TFunctionInfo& function);
    double Argument();
    double Bracketed(int32_t k);
    double CallThrough(int32_t k);
    double Plain(int32_t k);

    void Next() { scanner_.Next(); }
    void Expect(char delimiter) const;
    const TLink& Link(int32_t k) const { return (*inputs_->Arguments)[static_cast<std::size_t>(k - 1)]; }
    int32_t ArgumentCount() const;

    TMathScanner scanner_;
    const TMathInputs* inputs_ = nullptr;
    int32_t depth_ = 0;
    // The value of each plain %k fetched in this evaluation.
    std::vector<double> cache_;
    std::vector<bool> cached_;
};

}  // namespace mathparse
