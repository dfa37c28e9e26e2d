#pragma once
// Computes an arithmetic expression over numbered arguments, such as
// "%1+%2+%3" or "abs(%1-49.5)*2". Every Calc evaluates the text from the
// start (scanned once and kept as a program until the text or the argument
// count changes); the result is forwarded as an Integer or a Real. Errors go
// to OnError, or, when that is unconnected, into a message box that names
// the kind of error and the character position.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/MathEvaluator.h"
#include "runtime/Share.h"

class TQXMathParse {
public:
    // input point
    void Calc(TData& data, uint16_t index);
    // output points
    TLink OnResult;  // Integer (ResultType 0) or Real
    TLink OnError;   // Integer: 0 syntax error, 1 calculation error
    // data points: Argument[k - 1] supplies %k; sized by SetArgumentCount
    std::vector<TLink> Argument;

    // properties, in the order the schemas set them
    void SetArgumentCount(int32_t count);
    void SetExpression(const AnsiString& text);
    uint8_t ResultType = 0;  // 0: Integer result, anything else: Real
    // Also makes the previous result (%0) the default and clears the error.
    void SetDefault(double value);
    // 0: angles in radians, otherwise in degrees.
    void SetAngleMode(int32_t mode);

    // State, for inspection: %0; the reported position of the last error
    // (-1 after a success); the last error kind (-1 none).
    double PreviousResult() const { return previous_; }
    int16_t Position() const { return position_; }
    int16_t ErrorKind() const { return errorKind_; }

    // The message box text for an error kind and position.
    static std::string ErrorText(int16_t kind, int16_t position);

private:
    void Report(TData& data);

    AnsiString expression_;  // the text followed by the end mark
    double default_ = 0;
    double angleFactor_ = 1;  // the schemas always set AngleMode; radians until then
    double previous_ = 0;
    int16_t position_ = 0;  // not negative: the last evaluation failed, or none succeeded yet
    int16_t errorKind_ = 0;
    TData event_;  // the value that arrived at Calc; plain arguments use it up
    mathparse::TMathEvaluator evaluator_;
};
