#pragma once
// Steps a started HeadlessPipeline through its source's frames, numbering
// them from 1. A recording plays once through, frame after frame, as fast as
// the pipeline goes. A camera plays live at the window's rate: each step
// waits the interval first, as the sampling timer does, then takes the
// camera's newest frame; the first frame counted is the first one the
// camera delivers after the start, so a camera that is slow to begin gives
// no lines of an empty preview. A stop signal ends a live feed at its next
// wait.

#include <memory>
#include <optional>
#include <string>

#include "tool/HeadlessPipeline.h"
#include "tool/LiveSource.h"

namespace tool {

class FrameFeed {
public:
    enum class Step {
        Frame,    // the next frame is on show
        End,      // the recording has no more frames
        Stopped,  // a stop signal came
    };

    // Starts `pipeline` on the camera `camera`, or without one on the
    // recording at `path` of `frames` frames; a camera's feed stops at
    // SIGINT and SIGTERM while it lives. It fails, with the capture
    // layer's line, when the camera could not be connected.
    static platform::Result<std::unique_ptr<FrameFeed>> Start(HeadlessPipeline& pipeline,
                                                              const std::optional<LiveSource>& camera,
                                                              const std::string& path, int frames,
                                                              const LiveSettings& live);
    // A recording of `frames` frames.
    FrameFeed(HeadlessPipeline& pipeline, int frames);
    // A camera.
    FrameFeed(HeadlessPipeline& pipeline, const LiveSettings& live);
    FrameFeed(const FrameFeed&) = delete;
    FrameFeed& operator=(const FrameFeed&) = delete;

    // The next step; it fails, saying why, when the source failed.
    platform::Result<Step> Next();
    // The number of the frame on show: 0 before the first.
    int Number() const { return number_; }
    bool Live() const { return live_ != nullptr; }

private:
    platform::Result<Step> NextLive();

    HeadlessPipeline& pipeline_;
    int frames_ = 0;
    const LiveSettings* live_ = nullptr;
    std::optional<StopSignals> stop_;
    int number_ = 0;
};

}  // namespace tool
