#pragma once
// The program's road from camera to result, without the main window and on
// the headless display: a host window standing in for the main form holds
// the preview panel sub-schema, the webcam element puts its capture window
// into the panel's image and plays a recorded source unscaled from the
// top-left corner, the frame sampling sub-schema snapshots the panel and
// sends its line to the training store. Only the frame stepping is the
// tool's: instead of the preview timer, each ShowNextFrame switches the
// preview on (which grabs one frame) and off again, so every frame is
// sampled exactly once.
//
// The capture layer's diagnostics are kept by the pipeline while it lives,
// not written: a failing step returns them, and the command tells of the
// failure in its own words. The capture window's callbacks count the
// frames it grabs and keep the reason when its source fails.
//
// Events must be on (EventScope) from Start on.

#include <memory>
#include <string>
#include <vector>

#include "app/SamplerDriver.h"
#include "app/StoreDriver.h"
#include "app/qxMainForm_F443A8.h"
#include "imaging/qxCamCapture.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/os/Result.h"
#include "platform/window/HeadlessBackend.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"

namespace tool {

// The main schema, whose settings the pipeline and the commands share.
using MainSchema = TClassMainForm_F443A8;

class HeadlessPipeline {
public:
    // `label` is Windows-1251, as the label box holds it.
    HeadlessPipeline(int threshold, const std::string& label);
    ~HeadlessPipeline();
    HeadlessPipeline(const HeadlessPipeline&) = delete;
    HeadlessPipeline& operator=(const HeadlessPipeline&) = delete;

    // Starts the webcam element on the recorded source at `path`; its first
    // frame is then on show.
    void Start(const std::string& path);
    // Starts it on driver `index` of `environment`, as the window starts
    // its camera. It fails with the capture window's first report when the
    // driver could not be connected.
    platform::Result<void> Start(const platform::capture::CaptureEnvironment& environment, int index);
    // Shows the source's next frame: a recording's next one, a camera's
    // newest (or the last again when it has none yet). It fails, saying
    // why, when the source has failed.
    platform::Result<void> ShowNextFrame();
    // New frames the capture window grabbed since Start returned.
    int FramesTaken() const { return framesTaken_; }
    // Samples what the preview shows, as a timer tick does; the store
    // recognises the line, or learns it after Store().Remember(). Returns
    // the frame's pattern.
    std::string Sample();

    app::StoreDriver& Store() { return store_; }

private:
    void BuildPreview();
    static platform::LRESULT OnFrame(platform::HWND capture, const platform::capture::CaptureFrame* frame);
    static platform::LRESULT OnError(platform::HWND capture, int id, const char* text);

    platform::HeadlessScreen screen_;  // first: outlives every window
    platform::HWND host_ = 0;
    std::unique_ptr<TQXMultiElement> previewPanel_;
    TQXCamCapture camera_;
    TQXMemory cameraScale_;
    TQXMemory cameraRate_;
    std::unique_ptr<app::SamplerDriver> sampler_;
    app::StoreDriver store_;
    int framesTaken_ = 0;
    std::string sourceFailure_;
    std::vector<std::string> captureLines_;
};

}  // namespace tool
