#pragma once
// The score the scoring sub-schema gives two patterns, worked out on the
// patterns packed once instead of by its 99-step loop: the same number, for
// any two texts. The loop compares the characters at positions 1 to 99; a
// position past the end of both texts counts as a match, past the end of
// one as none; an empty text compares nothing (0 matches). The score is
// |matches - 49.5| x 2.

#include <cstdint>
#include <string_view>

namespace tool {

// The characters of a pattern that the recogniser compares: the first 99.
inline constexpr size_t kPatternLength = 99;

class PackedPattern {
public:
    // `pattern` must outlive the packed form when it is not binary.
    explicit PackedPattern(std::string_view pattern);

    // The number of compared positions at which the two agree.
    friend int Matches(const PackedPattern& a, const PackedPattern& b);

private:
    static int MatchesByCharacter(const PackedPattern& a, const PackedPattern& b);

    uint64_t ones_[2] = {0, 0};  // bit i: character i is "1"; binary patterns only
    bool binary_ = false;        // 99 characters or more, the first 99 all "0" or "1"
    std::string_view text_;      // the rest compare character by character
};

inline int Matches(const PackedPattern& a, const PackedPattern& b) {
    if (a.binary_ && b.binary_)
        return int(kPatternLength) - __builtin_popcountll(a.ones_[0] ^ b.ones_[0]) -
               __builtin_popcountll(a.ones_[1] ^ b.ones_[1]);
    return PackedPattern::MatchesByCharacter(a, b);
}

// The scoring sub-schema's score for `matches` agreeing positions.
inline int ScoreOf(int matches) {
    const int twice = matches * 2 - int(kPatternLength);
    return twice < 0 ? -twice : twice;
}

}  // namespace tool
