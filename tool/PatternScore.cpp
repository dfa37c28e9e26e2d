/*
 * Packs a pattern's first 99 characters into two 64-bit words, so that Matches compares two binary
 * patterns by bits and leaves other pairs to the character loop here.
 */
#include "tool/PatternScore.h"

namespace tool {

PackedPattern::PackedPattern(std::string_view pattern) : text_(pattern) {
    // A shorter pattern is not packed: a zero bit could not tell a missing character from "0".
    binary_ = pattern.size() >= kPatternLength;
    for (size_t i = 0; binary_ && i < kPatternLength; ++i) {
        // Character 70 sets bit 6 of ones_[1].
        if (pattern[i] == '1') ones_[i / 64] |= uint64_t(1) << (i % 64);
        else if (pattern[i] != '0') binary_ = false;
    }
}

int PackedPattern::MatchesByCharacter(const PackedPattern& a, const PackedPattern& b) {
    // An empty text gives the loop nothing to cut: no position is compared.
    if (a.text_.empty() || b.text_.empty()) return 0;
    int matches = 0;
    for (size_t i = 0; i < kPatternLength; ++i) {
        const bool inA = i < a.text_.size();
        const bool inB = i < b.text_.size();
        if (inA == inB && (!inA || a.text_[i] == b.text_[i])) ++matches;
    }
    return matches;
}

}  // namespace tool
