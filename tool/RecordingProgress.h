#pragma once
// What learn tells on standard error while it records from a camera: a line
// when the recording starts (with the camera's first frame), how many
// frames are left once a second, and a line at the end. On a terminal the
// count is one line that is written over at every frame instead.

#include <ostream>
#include <string>

namespace tool {

class RecordingProgress {
public:
    // `frames` in all, `stored` of them kept, `perSecond` taken a second.
    RecordingProgress(std::ostream& err, bool terminal, int frames, int stored, int perSecond);

    // The recording from `source` starts.
    void Start(const std::string& source);
    // Frame `number` (from 1) has been taken.
    void Taken(int number);
    // Clears the count from the terminal's line, for other output to
    // take its place; the next Taken writes it again.
    void Break();

private:
    std::ostream& err_;
    bool terminal_;
    int frames_;
    int stored_;
    int perSecond_;
    bool lineOpen_ = false;
};

}  // namespace tool
