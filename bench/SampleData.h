#pragma once
// Realistic training data for the recognition benchmarks: short Cyrillic
// labels (Windows-1251) and random 99-character patterns, the way a user
// teaching a handful of shapes fills the store. Seeded, so every run and
// every benchmark sees the same lines.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/AnsiString.h"
#include "tool/PatternScore.h"

namespace bench {

using tool::kPatternLength;

// A pattern of "0" and "1", each about half the time.
std::string RandomPattern(uint32_t seed);

// `count` lines label "=" pattern.
std::vector<std::string> SampleLines(int count, uint32_t seed = 1);

// The frame line every recognition benchmark presents.
std::string FrameLine();

}  // namespace bench
