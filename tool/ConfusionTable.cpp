/*
 * Counts leave-one-out results by own label and recognised label, and prints them as an aligned
 * table. The constructor collects the labels first and then counts; Count() and Write() only read.
 * A label's place in labels_ is its row and its column, so that order must not change after
 * counting.
 */
#include "tool/ConfusionTable.h"

#include <algorithm>

#include "tool/ToolText.h"

namespace tool {

namespace {

constexpr const char* kNone = "(none)";

}  // namespace

ConfusionTable::ConfusionTable(const std::vector<LeaveOneOutResult>& results) {
    for (const LeaveOneOutResult& result : results)
        if (IndexOf(result.sample->label) < 0) labels_.push_back(result.sample->label);
    // One column more than there are labels, for samples without a winner: three labels give three
    // rows of four counts.
    counts_.assign(labels_.size(), std::vector<int>(labels_.size() + 1, 0));
    for (const LeaveOneOutResult& result : results) {
        // A winner is always another sample of the file, so its label is known.
        const int as = result.recognised ? IndexOf(result.winner) : int(labels_.size());
        ++counts_[IndexOf(result.sample->label)][as];
        anyNone_ = anyNone_ || !result.recognised;
    }
}

int ConfusionTable::IndexOf(const std::string& label) const {
    const auto found = std::find(labels_.begin(), labels_.end(), label);
    return found == labels_.end() ? -1 : int(found - labels_.begin());
}

int ConfusionTable::Count(const std::string& own, const std::string& as) const {
    const int row = IndexOf(own);
    const int column = as == kNone ? int(labels_.size()) : IndexOf(as);
    // An unknown label on either side counts as 0.
    return row < 0 || column < 0 ? 0 : counts_[row][column];
}

void ConfusionTable::Write(std::ostream& out) const {
    if (labels_.empty()) return;
    std::vector<std::string> headers;
    size_t rowWidth = 0;
    for (const std::string& label : labels_) {
        headers.push_back(Quoted(label));
        rowWidth = std::max(rowWidth, headers.back().size());
    }
    // The extra column is always counted but shown only when used. It has to come last to match
    // its place in each row of counts_.
    if (anyNone_) headers.push_back(kNone);
    std::vector<size_t> widths;
    for (size_t column = 0; column < headers.size(); ++column) {
        size_t width = headers[column].size();
        // A column is as wide as its header or its longest number, whichever is larger.
        for (const auto& counts : counts_) width = std::max(width, std::to_string(counts[column]).size());
        widths.push_back(width);
    }
    std::string top = "  " + std::string(rowWidth, ' ');
    for (size_t column = 0; column < headers.size(); ++column) top += "  " + PadLeft(headers[column], widths[column]);
    WriteLine(out, top);
    for (size_t row = 0; row < labels_.size(); ++row) {
        // The first headers are the labels in row order, so they serve as row names too.
        std::string line = "  " + PadRight(headers[row], rowWidth);
        for (size_t column = 0; column < headers.size(); ++column)
            line += "  " + PadLeft(std::to_string(counts_[row][column]), widths[column]);
        WriteLine(out, line);
    }
}

}  // namespace tool
