#pragma once
// Steps a started HeadlessPipeline through its source's frames, numbering
// them from 1. A recording plays once through, frame after frame, as fast as
// the pipeline goes. A camera plays live at the window's rate: each step
// waits the interval first, as the sampling timer does, then takes the
// camera's newest frame; the first frame counted is the first one the
// camera delivers after the start, so a camera that is slow to begin gives
// no lines of an empty preview. A stop signal ends a live feed at its next
// wait.

#include "tool/HeadlessPipeline.h"
#include "tool/LiveSource.h"

namespace tool {

class FrameFeed {
public:
    enum class Step {
        Frame,    // the next frame is on show
        End,      // the recording has no more frames
        Stopped,  // a stop signal came
        Failed,   // the source failed (HeadlessPipeline::SourceFailure)
    };

    // A recording of `frames` frames.
    FrameFeed(HeadlessPipeline& pipeline, int frames);
    // A camera.
    FrameFeed(HeadlessPipeline& pipeline, const LiveSettings& live, const StopSignals& stop);

    Step Next();
    // The number of the frame on show: 0 before the first.
    int Number() const { return number_; }
    bool Live() const { return stop_ != nullptr; }

private:
    Step NextLive();

    HeadlessPipeline& pipeline_;
    int frames_ = 0;
    const LiveSettings* live_ = nullptr;
    const StopSignals* stop_ = nullptr;
    int number_ = 0;
};

}  // namespace tool
