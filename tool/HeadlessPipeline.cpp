#include "tool/HeadlessPipeline.h"

#include "app/Entry.h"
#include "app/qxChildPanel_F46B88.h"
#include "app/qxMultiElement_F4B06C.h"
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
using SamplerSchema = TClassMultiElement_F4B06C;

TData IntegerData(int32_t value) {
    TData data;
    MakeInteger(value, data);
    return data;
}

TData StringData(const std::string& text) {
    TData data;
    MakeString(AnsiString(text), data);
    return data;
}

}  // namespace

void PictureHolder::Load(TData& data, uint16_t) {
    if (data.Type() == dtBitmap) picture.Assign(*static_cast<platform::Bitmap*>(data.Ref));
}

void PictureHolder::Picture(TData& data, uint16_t) { MakeBitmap(&picture, data); }

HeadlessPipeline::HeadlessPipeline(int threshold, const std::string& label) {
    RegisterProgramResources();
    BuildPreview();
    BuildSampler(threshold, label);
}

HeadlessPipeline::~HeadlessPipeline() {
    sampler_.reset();
    previewPanel_.reset();
    platform::DestroyWindow(host_);
    platform::SetCaptureEnvironment(std::nullopt);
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
    previewPanel_->OnDemand = false;
    previewPanel_->SetFactory(&TClassChildPanel_F46B88::Factory);
    // The webcam element as the main window sets it up: unscaled, 200 ms.
    cameraScale_.SetDefault(IntegerData(0));
    cameraRate_.SetDefault(IntegerData(200));
    camera_.Parent = MakeLink<&TQXMultiElement::Export>(PanelSchema::ImageWindow, previewPanel_.get());
    camera_.Scale = MakeLink<&TQXMemory::Value>(0, &cameraScale_);
    camera_.PreviewRate = MakeLink<&TQXMemory::Value>(0, &cameraRate_);
}

void HeadlessPipeline::BuildSampler(int threshold, const std::string& label) {
    grid_.picture.Reset(11, 9, platform::BitmapFormat::Dib24);
    grid_.picture.Fill(platform::RGB(255, 255, 255));
    threshold_.SetDefault(IntegerData(threshold));
    label_.SetDefault(StringData(label));
    sampler_ = std::make_unique<TQXMultiElement>(host_);
    sampler_->OnDemand = false;
    sampler_->SetFactory(&TClassMultiElement_F4B06C::Factory);
    sampler_->OnExit.resize(SamplerSchema::kExitCount);
    sampler_->Import.resize(SamplerSchema::kImportCount);
    sampler_->OnExit[SamplerSchema::OnThumbnail] = MakeLink<&PictureHolder::Load>(0, &thumbnail_);
    sampler_->OnExit[SamplerSchema::OnRecord] = store_.PresentLink();
    sampler_->Import[SamplerSchema::PreviewWindow] =
        MakeLink<&TQXMultiElement::Export>(PanelSchema::PanelWindow, previewPanel_.get());
    sampler_->Import[SamplerSchema::Thumbnail] = MakeLink<&PictureHolder::Picture>(0, &thumbnail_);
    sampler_->Import[SamplerSchema::Grid] = MakeLink<&PictureHolder::Picture>(0, &grid_);
    sampler_->Import[SamplerSchema::Threshold] = MakeLink<&TQXMemory::Value>(0, &threshold_);
    sampler_->Import[SamplerSchema::Label] = MakeLink<&TQXMemory::Value>(0, &label_);
}

void HeadlessPipeline::Start(const std::string& path) {
    platform::capture::CaptureEnvironment environment;
    environment.fileList = path;
    environment.deviceFolder.clear();  // no cameras: driver 0 is the source
    platform::SetCaptureEnvironment(environment);
    camera_.SetDriverIndex(0);
    FireNull(MakeLink<&TQXCamCapture::Start>(0, &camera_));
    // The first frame is on show; the preview timer is not wanted.
    platform::SendMessageA(camera_.CaptureWindow(), platform::WM_CAP_SET_PREVIEW, 0, 0);
}

bool HeadlessPipeline::ShowNextFrame() {
    const platform::HWND capture = camera_.CaptureWindow();
    const bool playing = platform::SendMessageA(capture, platform::WM_CAP_SET_PREVIEW, 1, 0) != 0;
    platform::SendMessageA(capture, platform::WM_CAP_SET_PREVIEW, 0, 0);
    return playing;
}

std::string HeadlessPipeline::Sample() {
    display_.RunUntilIdle();  // the capture window paints its frame
    FireNull(MakeLink<&TQXMultiElement::Enter>(SamplerSchema::Sample, sampler_.get()));
    auto* schema = static_cast<SamplerSchema*>(sampler_->Boundary()->Schema);
    TData pattern;
    schema->PatternMemory->Value(pattern, 0);
    return ToString(pattern).Str();
}

}  // namespace tool
