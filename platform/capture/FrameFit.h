#pragma once
// Putting a captured frame into a rectangle of a pixel surface, the two ways
// a capture window shows its preview: at the frame's own size from the
// rectangle's top-left corner, cut off by the rectangle (the part of the
// rectangle the frame does not cover gets the background), or stretched to
// fill the rectangle, one source pixel per target pixel (never averaged).

#include <cstddef>
#include <cstdint>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

enum class FrameFit { TopLeft, Stretch };

// Pixels 0x00RRGGBB of a surface, rows `stride` pixels apart.
struct PixelSurface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws `frame` into `rect` of `surface`; only pixels inside both the rect
// and the surface are written. An empty frame leaves the background.
void DrawFrame(const CaptureFrame& frame, PixelSurface surface, PixelRect rect, FrameFit fit, uint32_t background);

// The frame as it appears in a rectangle of `size`.
CaptureFrame FitFrame(const CaptureFrame& frame, FrameSize size, FrameFit fit, uint32_t background);

}  // namespace platform::capture
