#pragma once
// Between SPA's video formats and ours: which raw formats we take (and
// Motion JPEG), and the formats a stream asks a camera for.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/capture/PipeWireFormat.h"

struct spa_pod;
struct spa_pod_builder;

namespace platform::capture {

// Our layout of an SPA_VIDEO_FORMAT_*; nothing for one we do not convert.
std::optional<PixelLayout> LayoutOfVideoFormat(uint32_t format);

// The SPA_VIDEO_FORMAT_* of a layout (SPA_VIDEO_FORMAT_ENCODED for MJPG).
uint32_t VideoFormatOf(PixelLayout layout);

// A format's short name, such as "NV12" or "ABGR".
std::string VideoFormatName(uint32_t format);

// The EnumFormats a stream offers, in our order of preference: raw video in
// any layout we convert, then Motion JPEG, of `size`, at any frame rate.
std::array<const spa_pod*, 2> BuildStreamFormats(spa_pod_builder& builder, FrameSize size);

// The layout and size of a negotiated format; nothing when it is neither
// raw video in a layout we convert nor Motion JPEG.
struct NegotiatedFormat {
    PixelLayout layout;
    FrameSize size;
};
std::optional<NegotiatedFormat> ReadNegotiatedFormat(const spa_pod* format);

}  // namespace platform::capture
