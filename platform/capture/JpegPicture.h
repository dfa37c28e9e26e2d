#pragma once
// A JPEG picture (one frame of a Motion JPEG camera) decoded into the
// capture window's 0x00RRGGBB frame, with libjpeg(-turbo). A damaged
// picture fails with the decoder's reason; the decoder never ends the
// program, as libjpeg's own error handler would.

#include <cstdint>
#include <span>

#include "platform/capture/CaptureSource.h"

namespace platform::capture {

// Decodes `bytes` into `frame` (resized to the picture). Fails when it is
// not a whole JPEG picture of `width` x `height`.
Result<void> DecodeJpeg(std::span<const uint8_t> bytes, int width, int height, CaptureFrame& frame);

}  // namespace platform::capture
