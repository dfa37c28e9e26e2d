/*
 * Turns frame numbers into progress messages, rewriting one line on a terminal and adding lines
 * elsewhere. Taken and Break share lineOpen_, which is true while an unfinished count stands on
 * the terminal's line, so Break writes nothing when there is no count to clear.
 */
#include "tool/RecordingProgress.h"

#include "tool/ToolText.h"

namespace tool {

namespace {

std::string Frames(int n) { return std::to_string(n) + (n == 1 ? " frame" : " frames"); }

// Back to the start of the terminal's line, which is cleared.
constexpr const char* kOverLine = "\r\033[K";

}  // namespace

// A rate below 1 is raised to 1, because Taken divides by it.
RecordingProgress::RecordingProgress(std::ostream& err, bool terminal, int frames, int stored, int perSecond)
    : err_(err), terminal_(terminal), frames_(frames), stored_(stored), perSecond_(perSecond < 1 ? 1 : perSecond) {}

void RecordingProgress::Start(const std::string& source) {
    std::string rate = std::to_string(perSecond_) + " a second";
    if (stored_ != frames_) rate += ", storing " + std::to_string(stored_);
    err_ << ToolLine("recording " + Frames(frames_) + " from " + source + " (" + rate +
                     "): hold the shape in front of the camera")
         << std::endl;
}

void RecordingProgress::Taken(int number) {
    const int left = frames_ - number;
    // The last frame is tested first, so it gets the closing line instead of "0 frames left".
    if (left == 0) {
        err_ << (terminal_ ? kOverLine : "") << ToolLine("recorded " + Frames(frames_)) << std::endl;
        lineOpen_ = false;
    } else if (terminal_) {
        err_ << kOverLine << ToolLine(Frames(left) + " left") << std::flush;
        lineOpen_ = true;
    } else if (number % perSecond_ == 0) {
        // Of 12 frames at 5 a second, frames 5 and 10 report 7 and 2 left.
        err_ << ToolLine(Frames(left) + " left") << std::endl;
    }
}

void RecordingProgress::Break() {
    if (lineOpen_) err_ << kOverLine << std::flush;
    lineOpen_ = false;
}

}  // namespace tool
