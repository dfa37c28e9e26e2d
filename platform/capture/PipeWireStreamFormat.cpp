/*
 * Translates between PixelLayout and SPA's video formats, in both directions of a negotiation.
 * BuildStreamFormats writes what the stream offers into the caller's builder, and
 * ReadNegotiatedFormat reads back what was agreed. Raw layouts go through the list and mapping
 * here, while Motion JPEG is told apart by its media subtype.
 */
#include "platform/capture/PipeWireStreamFormat.h"

#include <spa/debug/types.h>
#include <spa/param/format-utils.h>
#include <spa/param/video/format-utils.h>
#include <spa/param/video/type-info.h>
#include <spa/pod/builder.h>

namespace platform::capture {

namespace {

// The order is the order of preference in the offer. MJPG is left out because it is not a raw
// format, so LayoutOfVideoFormat never returns it.
const PixelLayout kLayouts[] = {PixelLayout::NV12, PixelLayout::I420, PixelLayout::YUY2, PixelLayout::RGB,
                                PixelLayout::BGRx};

}  // namespace

uint32_t VideoFormatOf(PixelLayout layout) {
    switch (layout) {
    case PixelLayout::NV12: return SPA_VIDEO_FORMAT_NV12;
    case PixelLayout::I420: return SPA_VIDEO_FORMAT_I420;
    case PixelLayout::YUY2: return SPA_VIDEO_FORMAT_YUY2;
    case PixelLayout::RGB: return SPA_VIDEO_FORMAT_RGB;
    case PixelLayout::BGRx: return SPA_VIDEO_FORMAT_BGRx;
    case PixelLayout::MJPG: return SPA_VIDEO_FORMAT_ENCODED;
    }
    return SPA_VIDEO_FORMAT_UNKNOWN;
}

std::optional<PixelLayout> LayoutOfVideoFormat(uint32_t format) {
    // Searches through VideoFormatOf instead of keeping a second table, so the two directions
    // cannot disagree.
    for (PixelLayout layout : kLayouts) {
        if (VideoFormatOf(layout) == format) return layout;
    }
    return std::nullopt;
}

std::string VideoFormatName(uint32_t format) {
    const char* name = spa_debug_type_find_short_name(spa_type_video_format, format);
    // A number SPA has no name for still gives readable text, such as "format 999".
    return name ? name : "format " + std::to_string(format);
}

namespace {

// The size and frame rate a stream asks for: `size` or the nearest the
// camera has, at any rate.
void AddSizeAndRate(spa_pod_builder& b, FrameSize size) {
    const spa_rectangle wanted = SPA_RECTANGLE(uint32_t(size.width), uint32_t(size.height));
    const spa_rectangle least = SPA_RECTANGLE(1, 1);
    const spa_rectangle most = SPA_RECTANGLE(uint32_t(kMaxFrameSide), uint32_t(kMaxFrameSide));
    // The range starts at 0/1, which SPA uses for a variable rate, so cameras without a fixed rate
    // match too. 30/1 is only the preferred value.
    const spa_fraction rate = SPA_FRACTION(30, 1), slowest = SPA_FRACTION(0, 1), fastest = SPA_FRACTION(1000, 1);
    // The argument list is variadic; the final 0 ends it.
    spa_pod_builder_add(&b, SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&wanted, &least, &most),
                        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest), 0);
}

}  // namespace

// Both results point into the builder's buffer, so they are valid only as long as the caller keeps
// it.
std::array<const spa_pod*, 2> BuildStreamFormats(spa_pod_builder& b, FrameSize size) {
    spa_pod_frame object{};
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    spa_pod_builder_add(&b, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
    spa_pod_frame choice{};
    spa_pod_builder_prop(&b, SPA_FORMAT_VIDEO_format, 0);
    spa_pod_builder_push_choice(&b, &choice, SPA_CHOICE_Enum, 0);
    // In an Enum choice the first value is the default and the alternatives follow. NV12 is
    // therefore written twice, giving six ids for five layouts.
    spa_pod_builder_id(&b, VideoFormatOf(kLayouts[0]));
    for (PixelLayout layout : kLayouts) spa_pod_builder_id(&b, VideoFormatOf(layout));
    spa_pod_builder_pop(&b, &choice);
    AddSizeAndRate(b, size);
    const auto* raw = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));

    // The frame can be reused because the first object was popped; the second pod is written after
    // it in the same buffer.
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    spa_pod_builder_add(&b, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                        SPA_POD_Id(SPA_MEDIA_SUBTYPE_mjpg), 0);
    AddSizeAndRate(b, size);
    const auto* mjpg = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
    return {raw, mjpg};
}

std::optional<NegotiatedFormat> ReadNegotiatedFormat(const spa_pod* format) {
    uint32_t mediaType = 0, mediaSubtype = 0;
    if (!format || spa_format_parse(format, &mediaType, &mediaSubtype) < 0) return std::nullopt;
    if (mediaType != SPA_MEDIA_TYPE_video) return std::nullopt;
    if (mediaSubtype == SPA_MEDIA_SUBTYPE_mjpg) {
        spa_video_info_mjpg info{};
        if (spa_format_video_mjpg_parse(format, &info) < 0) return std::nullopt;
        // The size is passed on unjudged, here and for raw video; OnFormatEvent checks it before
        // using it.
        return NegotiatedFormat{PixelLayout::MJPG, {int(info.size.width), int(info.size.height)}};
    }
    if (mediaSubtype != SPA_MEDIA_SUBTYPE_raw) return std::nullopt;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(format, &info) < 0) return std::nullopt;
    const auto layout = LayoutOfVideoFormat(info.format);
    // Raw video in a format outside `kLayouts` counts as no agreement, and OnFormatEvent turns
    // that into a failure.
    if (!layout) return std::nullopt;
    return NegotiatedFormat{*layout, {int(info.size.width), int(info.size.height)}};
}

}  // namespace platform::capture
