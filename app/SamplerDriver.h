#pragma once
// The frame sampling sub-schema in a container of its own, wired the way
// the main window wires its Sampler, minus the visible images: the window
// it snapshots, the hidden thumbnail and grid pictures, the threshold and
// the label are held here, and the lines it records go where the caller
// links them (a training store's Present, a recorder). The tool's pipeline,
// the tests and the benchmark drive the sampler through it. Events must be
// on while it samples.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/qxMultiElement_F4B06C.h"
#include "platform/gdi/Bitmap.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"

namespace app {

// Holds a picture as the main window's hidden image elements do: Load
// copies the bitmap fired at it, Picture lends it.
struct PictureHolder {
    platform::Bitmap picture;
    int loads = 0;
    void Load(TData& data, uint16_t index);
    void Picture(TData& data, uint16_t index);
};

class SamplerDriver {
public:
    using Schema = TClassMultiElement_F4B06C;

    // `parent` is the window the main form would be (0: none); `label` is
    // Windows-1251, as the label box holds it. The grid starts white,
    // 11 x 9.
    SamplerDriver(platform::HWND parent, int threshold, const std::string& label);
    ~SamplerDriver();
    SamplerDriver(const SamplerDriver&) = delete;
    SamplerDriver& operator=(const SamplerDriver&) = delete;

    // The window to snapshot: a handle, or a link that gives one (the
    // preview panel's export).
    void SetPreviewWindow(platform::HWND window);
    void SetPreviewWindow(TLink source);
    // Where the recorded lines (OnRecord) and the end of the grid
    // (OnGridDone) go.
    void SetRecordLink(TLink link);
    void SetGridDoneLink(TLink link);
    void SetThreshold(int threshold);
    void SetLabel(std::string_view label);

    // One timer tick: samples what the preview window shows.
    void Sample();
    // The Sample input, to fire by hand.
    const TLink& SampleLink() const { return sample_; }
    // The pattern of the last sample, 99 characters of '0' and '1'.
    std::string Pattern();

    const PictureHolder& Thumbnail() const { return thumbnail_; }
    const PictureHolder& Grid() const { return grid_; }

private:
    PictureHolder thumbnail_;
    PictureHolder grid_;
    TQXMemory window_;
    TQXMemory threshold_;
    TQXMemory label_;
    TQXMultiElement container_;
    TLink sample_;
};

}  // namespace app
