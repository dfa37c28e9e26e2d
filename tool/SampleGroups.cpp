/*
 * Compares the samples of a training file with each other and remarks on odd lines. FindDuplicates
 * and FindConflicts both rest on GroupBy, which collects samples under a text key: the whole line
 * for the one, GroupKey's form of the pattern for the other. The groups, and the conflict members
 * handed back, point into the caller's vector, which must outlive them unchanged. FileNotes groups
 * nothing and walks lines and samples side by side.
 */
#include "tool/SampleGroups.h"

#include <algorithm>
#include <map>
#include <set>

#include "tool/ToolText.h"

namespace tool {

namespace {

// True for an empty text too, so both callers deal with the length or the missing pattern
// themselves.
bool IsBinary(std::string_view pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '0' || c == '1'; });
}

std::string Compared(const Sample& sample) { return sample.pattern.substr(0, kPatternLength); }

std::string Inverted(std::string pattern) {
    // Any character but "0" becomes "0", so only a binary pattern may come here; GroupKey checks
    // that first.
    for (char& c : pattern) c = c == '0' ? '1' : '0';
    return pattern;
}

// One key for a pattern and its inverse: the form that starts with "0".
// Patterns that cannot have an inverse only match themselves.
std::string GroupKey(const Sample& sample) {
    const std::string compared = Compared(sample);
    if (compared.size() != kPatternLength || !IsBinary(compared)) return "x" + compared;
    // Shown on four cells, "1011" is turned into "0100", so it and its inverse share the key
    // "b0100".
    return "b" + (compared[0] == '0' ? compared : Inverted(compared));
}

// Groups sample indices by `key`, keeping groups of two or more, ordered by
// their first member.
template <class Key>
std::vector<std::vector<const Sample*>> GroupBy(const std::vector<Sample>& samples, Key key) {
    std::map<std::string, std::vector<const Sample*>> byKey;
    // Samples are added in the order given, so a group's first member is its earliest one.
    for (const Sample& sample : samples) byKey[key(sample)].push_back(&sample);
    std::vector<std::vector<const Sample*>> groups;
    for (auto& [k, members] : byKey)
        if (members.size() > 1) groups.push_back(std::move(members));
    // The map yields the groups in key order; sorting by first line brings back the order of the
    // file.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a[0]->line < b[0]->line; });
    return groups;
}

}  // namespace

std::vector<LabelCount> CountLabels(const std::vector<Sample>& samples) {
    std::vector<LabelCount> counts;
    for (const Sample& sample : samples) {
        auto found =
            std::find_if(counts.begin(), counts.end(), [&](const LabelCount& c) { return c.label == sample.label; });
        if (found == counts.end()) counts.push_back({sample.label, 1});
        else ++found->count;
    }
    return counts;
}

std::vector<std::vector<int>> FindDuplicates(const std::vector<Sample>& samples) {
    std::vector<std::vector<int>> lines;
    for (const auto& group : GroupBy(samples, [](const Sample& s) { return s.text; })) {
        std::vector<int>& numbers = lines.emplace_back();
        for (const Sample* sample : group) numbers.push_back(sample->line);
    }
    return lines;
}

std::vector<std::vector<ConflictMember>> FindConflicts(const std::vector<Sample>& samples) {
    std::vector<std::vector<ConflictMember>> conflicts;
    for (const auto& group : GroupBy(samples, GroupKey)) {
        std::set<std::string> labels;
        for (const Sample* sample : group) labels.insert(sample->label);
        // Samples that look alike under one label are no conflict.
        if (labels.size() < 2) continue;
        std::vector<ConflictMember>& members = conflicts.emplace_back();
        // GroupKey lets only identical or fully inverse patterns share a group, so any difference
        // from the first member means the inverse.
        for (const Sample* sample : group) members.push_back({sample, Compared(*sample) != Compared(*group[0])});
    }
    return conflicts;
}

std::vector<std::string> FileNotes(const TrainingFile& file) {
    std::vector<std::string> notes;
    // This waits at the next sample until the loop reaches its line, so the samples must be in
    // line order.
    auto sample = file.samples.begin();
    for (size_t n = 0; n < file.lines.size(); ++n) {
        const int line = int(n + 1);
        // Tested before lines without a sample are skipped, so those get this note as well.
        if (file.lines[n].find('\n') != std::string::npos)
            notes.push_back("line " + std::to_string(line) +
                            ": holds LF bytes; the program ends lines only at CR, so save with CR LF line ends");
        if (sample == file.samples.end() || sample->line != line) continue;
        const std::string where = "line " + std::to_string(line) + " " + Quoted(sample->label) + ": ";
        const std::string& pattern = sample->pattern;
        if (pattern.empty()) {
            // No pattern means 0 matches, and |0 x 2 - 99| = 99 is the highest score there is.
            notes.push_back(where + "no pattern; it scores " + std::to_string(ScoreOf(0)) + " against every frame");
        } else {
            if (pattern.size() != kPatternLength)
                notes.push_back(where + "the pattern has " + std::to_string(pattern.size()) + " characters, not " +
                                std::to_string(kPatternLength));
            // The whole pattern is tested, so a stray character after the 99 compared ones is
            // noted too, although GroupKey ignores it.
            if (!IsBinary(pattern)) notes.push_back(where + "the pattern holds characters other than 0 and 1");
        }
        ++sample;
    }
    return notes;
}

}  // namespace tool
