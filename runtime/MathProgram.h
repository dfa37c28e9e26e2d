#pragma once
// The compiled form of an expression: the evaluator's actions in the order
// in which parsing the text performs them, each with the scan position at
// which it happens. Running the program computes what parsing and computing
// together would, fetches the arguments at the same moments, and fails with
// the same kind at the same position; only the scanning is done once.

#include <cstdint>
#include <vector>

#include "runtime/MathFunctions.h"
#include "runtime/Share.h"

namespace mathparse {

// What one evaluation reads besides its text.
struct TMathInputs {
    const std::vector<TLink>* Arguments = nullptr;  // (*Arguments)[k - 1] supplies %k
    TData* Event = nullptr;                         // unconnected plain arguments are taken from it, in order
    double Previous = 0;                            // %0
    double AngleFactor = 1;                         // 1 in radians, pi/180 in degrees
};

struct TMathOutcome {
    bool Ok = false;
    double Value = 0;
    int8_t ErrorKind = -1;  // kSyntaxError or kCalcError when not Ok
    int32_t Position = 0;   // the scan position when the evaluation ended
};

enum class TMathOp : uint8_t {
    Number,    // pushes Value
    Previous,  // pushes %0
    Plain,     // pushes plain %K, fetched once per evaluation
    Negate,    // the sign
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    IntMod,
    Power,
    Fold,         // one more argument of min or max
    Apply,        // Function of Count arguments
    ReadArray,    // pulls the array behind %K
    ArrayItem,    // its item at the index below it
    ReadMatrix,   // pulls the matrix behind %K
    MatrixCell,   // its cell at the two indices below it
    CallThrough,  // %K(x) with x on top
    Fail,         // ends with ErrorKind
};

struct TMathStep {
    TMathOp Op = TMathOp::Number;
    TFunction Function = TFunction::Abs;
    uint8_t Count = 0;
    int8_t ErrorKind = 0;
    int32_t K = 0;
    int32_t Position = 0;  // the scan position when the action happens
    double Value = 0;
};

class TMathProgram {
public:
    void Clear();
    void Emit(const TMathStep& step) { steps_.push_back(step); }
    // The scan position after the last token, where a success ends.
    void SetEnd(int32_t position) { end_ = position; }

    // Runs the steps. `cache` and `cached` hold the plain arguments of this
    // run (sized to the argument count; `cached` all 0 on entry).
    TMathOutcome Run(const TMathInputs& inputs, double* cache, unsigned char* cached) const;

private:
    std::vector<TMathStep> steps_;
    int32_t end_ = 1;
    // Working stacks, kept to spare their allocation on every run.
    mutable std::vector<double> values_;
    mutable std::vector<void*> records_;
};

}  // namespace mathparse
