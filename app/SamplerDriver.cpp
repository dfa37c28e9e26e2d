/*
 * Runs one sampling sub-schema in a container and supplies its inputs from members: the preview
 * window, threshold and label from memories, the two pictures from holders. Sample fires the
 * Sample input; the thumbnail comes back through Load, recorded lines leave by the caller's links,
 * and Pattern reads the sub-schema's memory afterwards.
 */
#include "app/SamplerDriver.h"

#include "app/SubSchemaContainer.h"

namespace app {

void PictureHolder::Load(TData& data, uint16_t) {
    // Counts calls, including those whose value is not a bitmap and leaves the picture alone.
    ++loads;
    if (data.Type() == dtBitmap) picture.Assign(*static_cast<platform::Bitmap*>(data.Ref));
}

void PictureHolder::Picture(TData& data, uint16_t) { MakeBitmap(&picture, data); }

SamplerDriver::SamplerDriver(platform::HWND parent, int threshold, const std::string& label) : container_(parent) {
    grid_.picture.Reset(11, 9, platform::BitmapFormat::Dib24);
    grid_.picture.Fill(platform::RGB(255, 255, 255));
    SetThreshold(threshold);
    SetLabel(label);
    // Must come before the links: it sizes OnExit and Import, which are indexed below. The links
    // keep addresses of members, so the object must stay where it is.
    HoldSubSchema<Schema>(container_);
    container_.OnExit[Schema::OnThumbnail] = MakeLink<&PictureHolder::Load>(0, &thumbnail_);
    container_.Import[Schema::PreviewWindow] = MakeLink<&TQXMemory::Value>(0, &window_);
    container_.Import[Schema::Thumbnail] = MakeLink<&PictureHolder::Picture>(0, &thumbnail_);
    container_.Import[Schema::Grid] = MakeLink<&PictureHolder::Picture>(0, &grid_);
    container_.Import[Schema::Threshold] = MakeLink<&TQXMemory::Value>(0, &threshold_);
    container_.Import[Schema::Label] = MakeLink<&TQXMemory::Value>(0, &label_);
    sample_ = MakeLink<&TQXMultiElement::Enter>(Schema::Sample, &container_);
}

SamplerDriver::~SamplerDriver() = default;

void SamplerDriver::SetPreviewWindow(platform::HWND window) { window_.SetDefault(IntegerValue(int32_t(window))); }

// Replaces the import link itself, so a handle set later through the other overload changes
// window_ without being read.
void SamplerDriver::SetPreviewWindow(TLink source) { container_.Import[Schema::PreviewWindow] = source; }

void SamplerDriver::SetRecordLink(TLink link) { container_.OnExit[Schema::OnRecord] = link; }

void SamplerDriver::SetGridDoneLink(TLink link) { container_.OnExit[Schema::OnGridDone] = link; }

void SamplerDriver::SetThreshold(int threshold) { threshold_.SetDefault(IntegerValue(threshold)); }

void SamplerDriver::SetLabel(std::string_view label) { label_.SetDefault(StringValue(AnsiString(label))); }

void SamplerDriver::Sample() { FireNull(sample_); }

std::string SamplerDriver::Pattern() {
    auto* schema = static_cast<Schema*>(container_.Boundary()->Schema);
    TData pattern;
    schema->PatternMemory->Value(pattern, 0);
    return ToString(pattern).Str();
}

}  // namespace app
