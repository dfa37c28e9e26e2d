/*
 * Cuts a camera's buffer into planes and turns those planes into packed pixels. SplitPlanes only
 * does arithmetic on one contiguous block. ConvertPicture then measures each plane the layout uses
 * against Shapes through Holds, and the pixel loops rely on that: Row and the loops check no
 * bounds themselves. Motion JPEG skips the loops and goes to the decoder whole.
 */
#include "platform/capture/PipeWireFormat.h"

#include <algorithm>

#include "platform/capture/JpegPicture.h"
#include "platform/capture/YCbCr.h"

namespace platform::capture {

namespace {

struct PlaneShape {
    int rowBytes;  // bytes a row needs at least
    int rows;
};

// The bytes each plane of the layout needs per row and its number of rows.
std::array<PlaneShape, 3> Shapes(PixelLayout layout, int width, int height) {
    // Rounded up, so an odd size keeps a chroma sample for its last column and row: width 5 gives
    // 3 samples.
    const int halfWidth = (width + 1) / 2;
    const int halfHeight = (height + 1) / 2;
    switch (layout) {
    case PixelLayout::NV12: return {{{width, height}, {2 * halfWidth, halfHeight}, {0, 0}}};
    case PixelLayout::I420: return {{{width, height}, {halfWidth, halfHeight}, {halfWidth, halfHeight}}};
    // Pixels come in pairs of 4 bytes, so width 5 still needs 12 bytes.
    case PixelLayout::YUY2: return {{{4 * halfWidth, height}, {0, 0}, {0, 0}}};
    case PixelLayout::RGB: return {{{3 * width, height}, {0, 0}, {0, 0}}};
    case PixelLayout::BGRx: return {{{4 * width, height}, {0, 0}, {0, 0}}};
    case PixelLayout::MJPG: return {};  // its size is in the picture
    }
    return {};
}

// True when the plane holds `shape` at its stride.
bool Holds(const PicturePlane& plane, PlaneShape shape) {
    if (shape.rows == 0) return true;
    if (plane.stride < shape.rowBytes) return false;
    // The last row needs its pixels but not its padding: 640 bytes at stride 704 over 480 rows
    // need 704 * 479 + 640 = 337856 bytes. The stride was found large enough above, so it is
    // positive by the time it is cast.
    const size_t needed = size_t(plane.stride) * size_t(shape.rows - 1) + size_t(shape.rowBytes);
    return plane.bytes.size() >= needed;
}

const uint8_t* Row(const PicturePlane& plane, int y) { return plane.bytes.data() + size_t(plane.stride) * size_t(y); }

}  // namespace

std::string_view PixelLayoutName(PixelLayout layout) {
    switch (layout) {
    case PixelLayout::NV12: return "NV12";
    case PixelLayout::I420: return "I420";
    case PixelLayout::YUY2: return "YUY2";
    case PixelLayout::RGB: return "RGB";
    case PixelLayout::BGRx: return "BGRx";
    case PixelLayout::MJPG: return "MJPG";
    }
    return "?";
}

int PlaneCount(PixelLayout layout) {
    switch (layout) {
    case PixelLayout::NV12: return 2;
    case PixelLayout::I420: return 3;
    default: return 1;
    }
}

std::optional<std::array<PicturePlane, 3>> SplitPlanes(PixelLayout layout, int width, int height,
                                                       std::span<const uint8_t> block, int stride) {
    if (width <= 0 || height <= 0 || stride <= 0) return std::nullopt;
    if (layout == PixelLayout::MJPG) return std::array<PicturePlane, 3>{{{block, stride}}};
    const int rows = height + (height & 1);  // GStreamer pads the luma plane to an even height
    std::array<PicturePlane, 3> planes{};
    int chromaStride = stride;
    // Half the luma stride, rounded up to a multiple of 4: 644 gives 322, then 324.
    if (layout == PixelLayout::I420) chromaStride = (stride / 2 + 3) / 4 * 4;
    size_t offset = 0;
    for (int i = 0; i < PlaneCount(layout); ++i) {
        const int planeStride = i == 0 ? stride : chromaStride;
        const size_t planeRows = i == 0 ? size_t(rows) : size_t(rows / 2);
        if (offset > block.size()) return std::nullopt;
        // A short plane is clipped here rather than refused; Holds decides later whether the rows
        // that matter are present.
        const size_t size = std::min(block.size() - offset, size_t(planeStride) * planeRows);
        planes[size_t(i)] = {block.subspan(offset, size), planeStride};
        // Advances by the full plane size even after clipping, so a block that ends inside one
        // plane makes the next turn return nothing.
        offset += size_t(planeStride) * planeRows;
    }
    return planes;
}

Result<void> ConvertPicture(PixelLayout layout, int width, int height, std::span<const PicturePlane> planes,
                            CaptureFrame& frame) {
    if (!IsAcceptableFrameSize(width, height)) return Failure{"the camera sent a picture of an unusable size"};
    const auto shapes = Shapes(layout, width, height);
    const int count = PlaneCount(layout);
    // Must precede the loop below, which indexes `planes` up to `count`.
    if (int(planes.size()) < count) return Failure{"the camera sent a picture with planes missing"};
    for (int i = 0; i < count; ++i) {
        if (!Holds(planes[size_t(i)], shapes[size_t(i)])) return Failure{"the camera sent a picture cut short"};
    }
    if (layout == PixelLayout::MJPG) return DecodeJpeg(planes[0].bytes, width, height, frame);
    frame.Resize(width, height);
    // Built once, at the first picture that is not a JPEG, and reused by later calls.
    static const YCbCrToRgb toRgb(YCbCrRange::Limited);
    uint32_t* out = frame.pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* luma = Row(planes[0], y);
        switch (layout) {
        case PixelLayout::NV12: {
            const uint8_t* chroma = Row(planes[1], y / 2);
            // Both pixels of a pair share one Cb Cr pair: x = 4 and x = 5 both read chroma[4] and
            // chroma[5]. With width 5 the last pixel still reads chroma[5], which is why Shapes
            // asks for 2 * halfWidth bytes.
            for (int x = 0; x < width; ++x) *out++ = toRgb(luma[x], chroma[x & ~1], chroma[x | 1]);
            break;
        }
        case PixelLayout::I420: {
            const uint8_t* cb = Row(planes[1], y / 2);
            const uint8_t* cr = Row(planes[2], y / 2);
            for (int x = 0; x < width; ++x) *out++ = toRgb(luma[x], cb[x / 2], cr[x / 2]);
            break;
        }
        case PixelLayout::YUY2:
            for (int x = 0; x < width; ++x) {
                // For x = 3 the pair starts at byte 4, and its luma is pair[2], the second Y' of
                // the four bytes.
                const uint8_t* pair = luma + (x / 2) * 4;
                *out++ = toRgb(pair[(x & 1) * 2], pair[1], pair[3]);
            }
            break;
        case PixelLayout::RGB:
            for (int x = 0; x < width; ++x, luma += 3) *out++ = PackRgb(luma[0], luma[1], luma[2]);
            break;
        case PixelLayout::BGRx:
            for (int x = 0; x < width; ++x, luma += 4) *out++ = PackRgb(luma[2], luma[1], luma[0]);
            break;
        case PixelLayout::MJPG: break;
        }
    }
    return {};
}

}  // namespace platform::capture
