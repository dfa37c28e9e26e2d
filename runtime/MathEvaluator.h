#pragma once
// The recursive-descent evaluator behind the expression element. It scans
// the text once into a program of the actions that computing while parsing
// performs, in their order and at their scan positions (MathProgram), and
// runs that program on every evaluation; the program is made again only
// when the text or the number of arguments changes. Besides the program,
// nothing is kept between evaluations except the size of the argument cache.
//
// Grammar, weakest level first; the operators of one level associate to the
// left, and the sign binds tighter than "^" (-2^2 is 4, 2^3^2 is 64):
//   expression := term { ("+" | "-") term }
//   term       := power { ("*" | "/" | "div" | "mod") power }
//   power      := signed { "^" signed }
//   signed     := [ "+" | "-" ] factor
//   factor     := argument | "(" expression ")" | numeral | constant | call

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/MathFunctions.h"
#include "runtime/MathProgram.h"
#include "runtime/MathScanner.h"
#include "runtime/Share.h"

namespace mathparse {

// An expression text may hold at most this many characters: the position is
// a signed 16-bit number and the end mark takes the next one.
inline constexpr int32_t kMaxExpressionLength = 32766;
// Deeper nesting of parentheses, calls and brackets is a syntax error, so a
// hostile text cannot exhaust the stack.
inline constexpr int32_t kMaxNesting = 1000;

class TMathEvaluator {
public:
    // Sizes the argument cache to the number of arguments.
    void SetArgumentCount(int32_t count);
    // Evaluates `text`, the expression followed by its end mark.
    TMathOutcome Evaluate(std::string_view text, const TMathInputs& inputs);

private:
    void Compile(std::string_view text, int32_t argumentCount);

    void Expression();
    void Term();
    void Power();
    void Signed();
    void Factor();
    void Numeral(double value);
    void NameFactor();
    void Call(const TFunctionInfo& function);
    void Argument();
    void Bracketed(int32_t k);
    void CallThrough(int32_t k);

    void Next() { scanner_.Next(); }
    void Expect(char delimiter) const;
    // Appends an action at the current scan position.
    void Emit(TMathOp op, int32_t k = 0, double value = 0);
    void EmitFunction(TMathOp op, TFunction function, uint8_t count);

    TMathScanner scanner_;
    int32_t depth_ = 0;
    int32_t argumentCount_ = 0;
    // The text and argument count the program was made for.
    std::string compiledText_;
    int32_t compiledCount_ = -1;
    TMathProgram program_;
    // The value of each plain %k fetched in this evaluation.
    std::vector<double> cache_;
    std::vector<unsigned char> cached_;
};

}  // namespace mathparse
