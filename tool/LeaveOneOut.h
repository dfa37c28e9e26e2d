#pragma once
// Leave-one-out recognition: every sample is shown, as a frame line, to a
// freshly started training store that learnt all the other lines of the
// file in their order, so its result is the window's answer for that frame
// had the sample never been taught.

#include <string>
#include <vector>

#include "tool/TrainingFile.h"

namespace tool {

struct LeaveOneOutResult {
    const Sample* sample = nullptr;
    std::string resultText;   // what the result label would show
    bool recognised = false;  // some other sample won (the store was not empty)
    int score = 0;
    std::string winner;  // the winner's label
    bool OwnLabel() const { return recognised && winner == sample->label; }
};

// One result per sample, in file order.
std::vector<LeaveOneOutResult> RunLeaveOneOut(const TrainingFile& file);

}  // namespace tool
