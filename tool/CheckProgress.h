#pragma once
// What check tells on standard error while its leave-one-out runs, once it
// has run for a second: on a terminal one line counting the samples done,
// written over in place and ended when all are done; into a pipe or a file
// a line every few seconds. A quick run says nothing.

#include <chrono>
#include <ostream>

#include "tool/LeaveOneOut.h"

namespace tool {

class CheckProgress final : public LeaveOneOutProgress {
public:
    using Clock = std::chrono::steady_clock;
    // `now` reads the clock; the run starts at the first reading.
    CheckProgress(std::ostream& err, bool terminal, Clock::time_point (*now)() = &Clock::now);

    void Done(size_t done, size_t total) override;

    static constexpr std::chrono::milliseconds kQuiet{1000};        // said nothing before
    static constexpr std::chrono::milliseconds kTerminalStep{100};  // a terminal's count at most this often
    static constexpr std::chrono::milliseconds kPipeStep{5000};     // a pipe's lines this far apart

private:
    std::ostream& err_;
    bool terminal_;
    Clock::time_point (*now_)();
    Clock::time_point start_;
    Clock::time_point next_;  // the earliest time of the next report
    bool lineOpen_ = false;   // a terminal's count is on show
};

}  // namespace tool
