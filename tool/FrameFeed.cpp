#include "tool/FrameFeed.h"

namespace tool {

FrameFeed::FrameFeed(HeadlessPipeline& pipeline, int frames) : pipeline_(pipeline), frames_(frames) {}

FrameFeed::FrameFeed(HeadlessPipeline& pipeline, const LiveSettings& live) : pipeline_(pipeline), live_(&live) {
    stop_.emplace();
}

platform::Result<std::unique_ptr<FrameFeed>> FrameFeed::Start(HeadlessPipeline& pipeline,
                                                              const std::optional<LiveSource>& camera,
                                                              const std::string& path, int frames,
                                                              const LiveSettings& live) {
    if (!camera) {
        pipeline.Start(path);
        return std::make_unique<FrameFeed>(pipeline, frames);
    }
    if (const auto started = pipeline.Start(camera->environment, camera->index); !started)
        return platform::Failure{started.Error()};
    return std::make_unique<FrameFeed>(pipeline, live);
}

platform::Result<FrameFeed::Step> FrameFeed::Next() {
    if (Live()) return NextLive();
    // The recording's first frame went on show at the start.
    if (number_ == frames_) return Step::End;
    if (number_ > 0)
        if (const auto shown = pipeline_.ShowNextFrame(); !shown) return platform::Failure{shown.Error()};
    ++number_;
    return Step::Frame;
}

platform::Result<FrameFeed::Step> FrameFeed::NextLive() {
    // Before the camera's first frame, steps go on until one comes (or the
    // source gives up: a camera that delivers nothing counts as failed).
    do {
        live_->wait(live_->interval);
        if (stop_->Stopped()) return Step::Stopped;
        if (const auto shown = pipeline_.ShowNextFrame(); !shown) return platform::Failure{shown.Error()};
    } while (pipeline_.FramesTaken() == 0);
    ++number_;
    return Step::Frame;
}

}  // namespace tool
