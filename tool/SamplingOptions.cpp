/*
 * Reads the options that set the black-and-white level and the last frame, handing back the reason
 * when NumberOption refuses a value.
 */
#include "tool/SamplingOptions.h"

#include "app/qxMainForm_F443A8.h"

namespace tool {

platform::Result<int> ReadThreshold(const CommandLine& line) {
    using MainSchema = TClassMainForm_F443A8;
    return NumberOption(line, kThreshold, "threshold", MainSchema::kLowestThreshold, MainSchema::kHighestThreshold,
                        MainSchema::kStartThreshold);
}

platform::Result<std::optional<int>> ReadLastFrame(const CommandLine& line) {
    // Absence is caught here, as the default of 1 below would mean stopping after one frame.
    if (!line.options.contains(kLast)) return std::optional<int>{};
    const auto last = NumberOption(line, kLast, "last frame", 1, kMostFrames, 1);
    if (!last) return platform::Failure{last.Error()};
    return std::optional<int>{*last};
}

}  // namespace tool
