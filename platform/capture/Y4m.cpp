#include "platform/capture/Y4m.h"

#include <cassert>
#include <optional>
#include <string_view>

namespace platform::capture {

namespace {

constexpr std::string_view kStreamMagic = "YUV4MPEG2";
constexpr std::string_view kFrameMagic = "FRAME";

// The text of the line at the start of `bytes` without its newline, or
// nothing when no newline comes within kMaxY4mLine bytes.
std::optional<std::string_view> FirstLine(std::span<const uint8_t> bytes) {
    const size_t limit = bytes.size() < kMaxY4mLine ? bytes.size() : kMaxY4mLine;
    for (size_t i = 0; i < limit; ++i) {
        if (bytes[i] == '\n') {
            return std::string_view(reinterpret_cast<const char*>(bytes.data()), i);
        }
    }
    return std::nullopt;
}

// Calls `visit` for each space-separated tag after the magic word.
template <typename Visit>
void ForEachTag(std::string_view line, Visit visit) {
    size_t pos = 0;
    while (pos < line.size()) {
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        if (end > pos) {
            visit(line.substr(pos, end - pos));
        }
        pos = end + 1;
    }
}

// A decimal number up to `limit`, the whole of `text`.
std::optional<int64_t> Decimal(std::string_view text, int64_t limit) {
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<Y4mChroma> ChromaFromTag(std::string_view value) {
    if (value == "420jpeg" || value == "420paldv" || value == "420mpeg2" || value == "420") {
        return Y4mChroma::C420;
    }
    if (value == "422") return Y4mChroma::C422;
    if (value == "444") return Y4mChroma::C444;
    if (value == "444alpha") return Y4mChroma::C444Alpha;
    if (value == "mono") return Y4mChroma::Mono;
    return std::nullopt;
}

// Reads "n:d" into the header's rate; a malformed rate is ignored.
void ReadRate(std::string_view value, Y4mHeader& header) {
    const size_t colon = value.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const auto num = Decimal(value.substr(0, colon), 1'000'000'000);
    const auto den = Decimal(value.substr(colon + 1), 1'000'000'000);
    if (num && den) {
        header.rateNumerator = static_cast<int>(*num);
        header.rateDenominator = static_cast<int>(*den);
    }
}

// What the stream header's tags said so far.
struct StreamTags {
    Y4mHeader header;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
};

// Takes in one tag; false when it is one we need but cannot use.
bool ApplyStreamTag(std::string_view tag, StreamTags& tags) {
    const std::string_view value = tag.substr(1);
    switch (tag[0]) {
    case 'W': tags.width = Decimal(value, kMaxFrameSide); return tags.width.has_value();
    case 'H': tags.height = Decimal(value, kMaxFrameSide); return tags.height.has_value();
    case 'F': ReadRate(value, tags.header); return true;
    case 'C': {
        const auto chroma = ChromaFromTag(value);
        if (chroma) tags.header.chroma = *chroma;
        return chroma.has_value();
    }
    case 'X':
        if (value == "COLORRANGE=FULL") tags.header.range = YCbCrRange::Full;
        if (value == "COLORRANGE=LIMITED") tags.header.range = YCbCrRange::Limited;
        return true;
    default: return true;  // I, A and tags unknown to us
    }
}

// Chroma plane size: halved (rounding up) along the subsampled axes.
FrameSize ChromaSize(const Y4mHeader& header) {
    switch (header.chroma) {
    case Y4mChroma::C420: return {(header.width + 1) / 2, (header.height + 1) / 2};
    case Y4mChroma::C422: return {(header.width + 1) / 2, header.height};
    case Y4mChroma::C444:
    case Y4mChroma::C444Alpha: return {header.width, header.height};
    case Y4mChroma::Mono: return {0, 0};
    }
    return {0, 0};
}

enum class ChromaLayout { None, Full, HalfWidth };

// One row of pixels from its samples, in one plain loop per layout so that
// the compiler works on several pixels at once; built a second time for
// AVX2 (eight 32-bit products at once), which the loader picks where the
// processor has it. Every frame of a file source goes through here.
[[gnu::target_clones("avx2", "default")]] void ConvertRow(YCbCrToRgb convert, ChromaLayout layout, const uint8_t* luma,
                                                          const uint8_t* u, const uint8_t* v, size_t width,
                                                          uint32_t* out) {
    switch (layout) {
    case ChromaLayout::None:
        for (size_t x = 0; x < width; ++x) out[x] = convert(luma[x], 128, 128);
        break;
    case ChromaLayout::Full:
        for (size_t x = 0; x < width; ++x) out[x] = convert(luma[x], u[x], v[x]);
        break;
    case ChromaLayout::HalfWidth:
        for (size_t x = 0; x < width; ++x) out[x] = convert(luma[x], u[x >> 1], v[x >> 1]);
        break;
    }
}

}  // namespace

size_t Y4mHeader::FrameBytes() const {
    const size_t luma = static_cast<size_t>(width) * static_cast<size_t>(height);
    const FrameSize c = ChromaSize(*this);
    const size_t chromaBytes = 2 * static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
    return luma + chromaBytes + (chroma == Y4mChroma::C444Alpha ? luma : 0);
}

Result<Y4mHeader> ParseY4mHeader(std::span<const uint8_t> bytes) {
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()),
                                 bytes.size() < kStreamMagic.size() + 1 ? bytes.size() : kStreamMagic.size() + 1);
    const bool magic = start.starts_with(kStreamMagic) &&
                       (start.size() == kStreamMagic.size() || start.back() == ' ' || start.back() == '\n');
    if (!magic) return Failure{"not a YUV4MPEG2 video"};
    const auto line = FirstLine(bytes);
    if (!line) return Failure{"no complete YUV4MPEG2 header line"};
    StreamTags tags;
    std::string badTag;
    ForEachTag(line->substr(kStreamMagic.size()), [&](std::string_view tag) {
        if (!ApplyStreamTag(tag, tags) && badTag.empty()) {
            badTag = tag;
        }
    });
    if (!badTag.empty()) {
        return Failure{"unsupported or malformed YUV4MPEG2 tag \"" + badTag.substr(0, 64) + "\""};
    }
    if (!tags.width || !tags.height || !IsAcceptableFrameSize(*tags.width, *tags.height)) {
        return Failure{"YUV4MPEG2 header lacks a frame size within the limits"};
    }
    Y4mHeader header = tags.header;
    header.width = static_cast<int>(*tags.width);
    header.height = static_cast<int>(*tags.height);
    header.length = line->size() + 1;
    return header;
}

Result<size_t> ParseY4mFrameHeader(std::span<const uint8_t> bytes) {
    const auto line = FirstLine(bytes);
    if (!line || !line->starts_with(kFrameMagic) ||
        (line->size() > kFrameMagic.size() && (*line)[kFrameMagic.size()] != ' ')) {
        return Failure{"YUV4MPEG2 frame header expected"};
    }
    return line->size() + 1;
}

void ConvertY4mFrame(const Y4mHeader& header, std::span<const uint8_t> samples, CaptureFrame& frame) {
    assert(samples.size() >= header.FrameBytes());
    const YCbCrToRgb convert(header.range);
    const FrameSize c = ChromaSize(header);
    const size_t lumaBytes = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    const size_t chromaBytes = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
    const uint8_t* luma = samples.data();
    const uint8_t* cb = luma + lumaBytes;
    const uint8_t* cr = cb + chromaBytes;
    // How far each luma coordinate is shifted to reach its chroma sample.
    const int shiftX = c.width < header.width ? 1 : 0;
    const int shiftY = c.height < header.height ? 1 : 0;
    frame.Resize(header.width, header.height);
    uint32_t* out = frame.pixels.data();
    const size_t width = static_cast<size_t>(header.width);
    const ChromaLayout layout = chromaBytes == 0 ? ChromaLayout::None
                                : shiftX == 0    ? ChromaLayout::Full
                                                 : ChromaLayout::HalfWidth;
    for (int y = 0; y < header.height; ++y, luma += width, out += width) {
        const size_t chromaRow = static_cast<size_t>(y >> shiftY) * c.width;
        ConvertRow(convert, layout, luma, cb + chromaRow, cr + chromaRow, width, out);
    }
}

}  // namespace platform::capture
