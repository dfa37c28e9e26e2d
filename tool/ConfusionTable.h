#pragma once
// The confusion table of a leave-one-out run: one row per label (the
// sample's own), one column per label it was recognised as, in the order
// the labels first appear in the file, and a column "(none)" when some
// sample met a store without any other sample.

#include <ostream>
#include <string>
#include <vector>

#include "tool/LeaveOneOut.h"

namespace tool {

class ConfusionTable {
public:
    explicit ConfusionTable(const std::vector<LeaveOneOutResult>& results);

    // How many samples labelled `own` were recognised as `as`.
    int Count(const std::string& own, const std::string& as) const;
    // Writes the table, each line indented by two spaces.
    void Write(std::ostream& out) const;

private:
    int IndexOf(const std::string& label) const;

    std::vector<std::string> labels_;
    bool anyNone_ = false;
    std::vector<std::vector<int>> counts_;  // [own][as]; the last column is "(none)"
};

}  // namespace tool
