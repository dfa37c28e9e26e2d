#pragma once
// Leave-one-out recognition: every sample is shown, as a frame line, to the
// training store as it would be had it learnt all the other lines of the
// file in their order, so its result is the window's answer for that frame
// had the sample never been taught.
//
// The store scores the frame against every sample with the scoring
// sub-schema and keeps the best score, a later sample winning a tie. Done
// for each sample that is the square of the samples in 99-step loops; here
// every pair of patterns is scored once, packed (PatternScore.h), and the
// store's rule picks each sample's winner, with the same results.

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

// Told how far a long run has come.
class LeaveOneOutProgress {
public:
    virtual ~LeaveOneOutProgress() = default;
    // The results of the first `done` of `total` samples are known.
    virtual void Done(size_t done, size_t total) = 0;
};

// One result per sample, in file order.
std::vector<LeaveOneOutResult> RunLeaveOneOut(const TrainingFile& file, LeaveOneOutProgress* progress = nullptr);

// The same through the program's own training store, a fresh one per
// sample fed the other lines and the sample's line: what RunLeaveOneOut is
// measured against.
std::vector<LeaveOneOutResult> RunLeaveOneOutInStores(const TrainingFile& file);

}  // namespace tool
