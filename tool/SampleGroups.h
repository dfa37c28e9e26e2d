#pragma once
// What check finds by looking at the samples themselves: how many there are
// per label, which lines are exact copies of each other, which patterns the
// recogniser cannot tell apart although their labels differ, and samples
// or lines whose pattern is not the 99 characters "0" and "1" the sampler writes.
//
// Two samples are indistinguishable when their compared parts (the first
// 99 characters of the pattern) are identical, or when both are 99
// characters of "0" and "1" and every cell differs: an inverse pattern
// scores 99 as well.

#include <string>
#include <vector>

#include "tool/TrainingFile.h"

namespace tool {

struct LabelCount {
    std::string label;
    int count = 0;
};
// In the order the labels first appear.
std::vector<LabelCount> CountLabels(const std::vector<Sample>& samples);

// Groups of line numbers whose whole text is the same, by first line.
std::vector<std::vector<int>> FindDuplicates(const std::vector<Sample>& samples);

struct ConflictMember {
    const Sample* sample = nullptr;
    bool inverse = false;  // inverse of the group's first sample
};
// Groups of indistinguishable samples that carry more than one label, in
// line order within and between groups.
std::vector<std::vector<ConflictMember>> FindConflicts(const std::vector<Sample>& samples);

// Remarks on single lines, in line order: LF bytes inside a line (a file
// saved with LF line ends reads as one line), samples without a pattern,
// and patterns of another length or with other characters.
std::vector<std::string> FileNotes(const TrainingFile& file);

}  // namespace tool
