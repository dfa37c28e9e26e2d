/*
 * Limits progress reports by the clock: Done() may be called after every sample, but writes only
 * once the next report is due.
 */
#include "tool/CheckProgress.h"

#include <string>

namespace tool {

// next_ is computed from start_, so start_ must stay declared before it.
CheckProgress::CheckProgress(std::ostream& err, bool terminal, Clock::time_point (*now)())
    : err_(err), terminal_(terminal), now_(now), start_(now()), next_(start_ + kQuiet) {}

void CheckProgress::Done(size_t done, size_t total) {
    const bool last = done == total;
    // The last count always ends a terminal's open line; otherwise the
    // clock decides.
    if (!(last && lineOpen_)) {
        const Clock::time_point now = now_();
        if (now < next_) return;
        // Counted from this report, so a late one is not followed by a burst.
        next_ = now + (terminal_ ? kTerminalStep : kPipeStep);
    }
    const std::string count =
        "leave-one-out: " + std::to_string(done) + " of " + std::to_string(total) + " samples done";
    if (terminal_) {
        // The carriage return rewrites the line in place; a rising count never gets shorter, so no
        // old characters remain.
        err_ << '\r' << count << (last ? "\n" : "") << std::flush;
        lineOpen_ = !last;
    } else {
        err_ << count << std::endl;
    }
}

}  // namespace tool
