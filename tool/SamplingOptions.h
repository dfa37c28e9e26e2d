#pragma once
// The options recognise and learn share: the black-and-white level over
// the main window's range, and the last frame to play.

#include <optional>
#include <string_view>

#include "platform/os/Result.h"
#include "tool/CommandLine.h"

namespace tool {

inline constexpr std::string_view kThreshold = "--threshold";
inline constexpr std::string_view kLast = "--last";

// The highest frame number a command line may give.
inline constexpr int kMostFrames = 1'000'000'000;

// --threshold within the threshold bar's range; the bar's start when not
// given.
platform::Result<int> ReadThreshold(const CommandLine& line);

// --last, a frame number from 1; nothing when not given.
platform::Result<std::optional<int>> ReadLastFrame(const CommandLine& line);

}  // namespace tool
