#include "tool/HeadlessPipeline.h"

#include "app/Entry.h"
#include "app/SubSchemaContainer.h"
#include "app/qxChildPanel_F46B88.h"
#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace tool {

namespace {

constexpr const char* kHostClass = "VvToolPreviewHost";

// The sub-schemas' container points are named by their schemas.
using PanelSchema = TClassChildPanel_F46B88;

}  // namespace

HeadlessPipeline::HeadlessPipeline(int threshold, const std::string& label) {
    platform::capture::SetCaptureDiagnostics([this](const std::string& line) { captureLines_.push_back(line); });
    RegisterProgramResources();
    BuildPreview();
    // The sampler snapshots the panel and hands its line to the store.
    sampler_ = std::make_unique<app::SamplerDriver>(host_, threshold, label);
    sampler_->SetPreviewWindow(MakeLink<&TQXMultiElement::Export>(PanelSchema::PanelWindow, previewPanel_.get()));
    sampler_->SetRecordLink(store_.PresentLink());
}

HeadlessPipeline::~HeadlessPipeline() {
    sampler_.reset();
    previewPanel_.reset();
    platform::DestroyWindow(host_);
    platform::SetCaptureEnvironment(std::nullopt);
    platform::capture::SetCaptureDiagnostics(nullptr);
}

// The host stands where the main form's client area is; the panel sits at
// (5, 5) of it, as in the program, and nothing covers it.
void HeadlessPipeline::BuildPreview() {
    using namespace platform;
    WNDCLASSA wc;  // a second registration is refused, which is fine
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    host_ = CreateWindowExA(0, kHostClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 170, 0, 0);
    previewPanel_ = std::make_unique<TQXMultiElement>(host_);
    app::HoldSubSchema<PanelSchema>(*previewPanel_);
    // The webcam element as the main window sets it up.
    cameraScale_.SetDefault(IntegerValue(MainSchema::kCameraScale));
    cameraRate_.SetDefault(IntegerValue(MainSchema::kCameraRateMs));
    camera_.Parent = MakeLink<&TQXMultiElement::Export>(PanelSchema::ImageWindow, previewPanel_.get());
    camera_.Scale = MakeLink<&TQXMemory::Value>(0, &cameraScale_);
    camera_.PreviewRate = MakeLink<&TQXMemory::Value>(0, &cameraRate_);
}

void HeadlessPipeline::Start(const std::string& path) {
    platform::capture::CaptureEnvironment environment;
    environment.fileList = path;
    environment.deviceFolder.clear();  // no cameras: driver 0 is the source
    // The recording was played through once before (CountSourceFrames):
    // a failure shows at its first step.
    (void)Start(environment, 0);
}

platform::Result<void> HeadlessPipeline::Start(const platform::capture::CaptureEnvironment& environment, int index) {
    using namespace platform;
    SetCaptureEnvironment(environment);
    camera_.SetDriverIndex(index);
    const size_t reported = captureLines_.size();
    FireNull(MakeLink<&TQXCamCapture::Start>(0, &camera_));
    const HWND capture = camera_.CaptureWindow();
    // The first frame is on show; the preview timer is not wanted.
    SendMessageA(capture, WM_CAP_SET_PREVIEW, 0, 0);
    SendMessageA(capture, WM_CAP_SET_USER_DATA, 0, reinterpret_cast<LPARAM>(this));
    SendMessageA(capture, WM_CAP_SET_CALLBACK_FRAME, 0, reinterpret_cast<LPARAM>(&OnFrame));
    SendMessageA(capture, WM_CAP_SET_CALLBACK_ERRORA, 0, reinterpret_cast<LPARAM>(&OnError));
    if (captureLines_.size() != reported) return Failure{captureLines_[reported]};
    return {};
}

platform::Result<void> HeadlessPipeline::ShowNextFrame() {
    const platform::HWND capture = camera_.CaptureWindow();
    const bool playing = platform::SendMessageA(capture, platform::WM_CAP_SET_PREVIEW, 1, 0) != 0;
    platform::SendMessageA(capture, platform::WM_CAP_SET_PREVIEW, 0, 0);
    if (playing && sourceFailure_.empty()) return {};
    // A source that failed before the callbacks were set has only its line.
    if (sourceFailure_.empty() && !captureLines_.empty()) return platform::Failure{captureLines_.back()};
    return platform::Failure{sourceFailure_};
}

platform::LRESULT HeadlessPipeline::OnFrame(platform::HWND capture, const platform::capture::CaptureFrame*) {
    auto* pipeline =
        reinterpret_cast<HeadlessPipeline*>(platform::SendMessageA(capture, platform::WM_CAP_GET_USER_DATA, 0, 0));
    ++pipeline->framesTaken_;
    return 1;
}

platform::LRESULT HeadlessPipeline::OnError(platform::HWND capture, int, const char* text) {
    auto* pipeline =
        reinterpret_cast<HeadlessPipeline*>(platform::SendMessageA(capture, platform::WM_CAP_GET_USER_DATA, 0, 0));
    if (pipeline->sourceFailure_.empty()) pipeline->sourceFailure_ = text;
    return 1;
}

std::string HeadlessPipeline::Sample() {
    platform::PumpMessages();  // the capture window paints its frame
    sampler_->Sample();
    return sampler_->Pattern();
}

}  // namespace tool
