#pragma once
// Between SPA's video formats and ours: which raw formats we take, and the
// format a stream asks a camera for.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/capture/PipeWireFormat.h"

struct spa_pod;
struct spa_pod_builder;

namespace platform::capture {

// Our layout of an SPA_VIDEO_FORMAT_*; nothing for one we do not convert.
std::optional<PixelLayout> LayoutOfVideoFormat(uint32_t format);

// The SPA_VIDEO_FORMAT_* of a layout.
uint32_t VideoFormatOf(PixelLayout layout);

// A format's short name, such as "NV12" or "ABGR".
std::string VideoFormatName(uint32_t format);

// The EnumFormat a stream offers: raw video in any layout we convert, of
// `size`, at any frame rate.
const spa_pod* BuildStreamFormat(spa_pod_builder& builder, FrameSize size);

// The layout and size of a negotiated format; nothing when it is not raw
// video in a layout we convert.
struct NegotiatedFormat {
    PixelLayout layout;
    FrameSize size;
};
std::optional<NegotiatedFormat> ReadNegotiatedFormat(const spa_pod* format);

}  // namespace platform::capture
