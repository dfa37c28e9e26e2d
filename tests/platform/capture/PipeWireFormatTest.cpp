#include "platform/capture/PipeWireFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "CaptureTestFiles.h"
#include "tests/support/JpegPicture.h"

namespace {

using namespace platform::capture;
using capture_test::Hex;
using capture_test::Near;

// A block colour in both codings: BT.601 limited-range Y'CbCr codes and the
// colour they stand for.
struct BlockColour {
    uint8_t y, cb, cr;
    uint32_t rgb;
};

// Textbook codes: black, white, red, green, blue, mid grey.
const BlockColour kColours[] = {{16, 128, 128, 0x000000}, {235, 128, 128, 0xFFFFFF}, {81, 90, 240, 0xFF0000},
                                {145, 54, 34, 0x00FF00},  {41, 240, 110, 0x0000FF},  {126, 128, 128, 0x808080}};

// A picture of 2x2 blocks, three across and two down, each of one colour, so
// chroma shared by a pair or a square of pixels stays within its block.
constexpr int kWidth = 6;
constexpr int kHeight = 4;
const BlockColour& ColourAt(int x, int y) { return kColours[(y / 2) * 3 + x / 2]; }

// The picture packed in `layout`, each plane's rows `pad` bytes longer than
// they need be, the planes one after another in one block.
struct Packed {
    std::vector<std::vector<uint8_t>> planes;
    std::vector<int> strides;
};

Packed Pack(PixelLayout layout, int pad) {
    Packed p;
    auto plane = [&](int rowBytes, int rows) {
        p.strides.push_back(rowBytes + pad);
        p.planes.emplace_back(size_t(rowBytes + pad) * size_t(rows), uint8_t{0xEE});
        return p.planes.size() - 1;
    };
    auto put = [&](size_t i, int x, int y, uint8_t v) { p.planes[i][size_t(y * p.strides[i] + x)] = v; };
    switch (layout) {
    case PixelLayout::NV12: {
        const size_t yp = plane(kWidth, kHeight), cp = plane(kWidth, kHeight / 2);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const BlockColour& c = ColourAt(x, y);
                put(yp, x, y, c.y);
                put(cp, x & ~1, y / 2, c.cb);
                put(cp, x | 1, y / 2, c.cr);
            }
        break;
    }
    case PixelLayout::I420: {
        const size_t yp = plane(kWidth, kHeight), up = plane(kWidth / 2, kHeight / 2),
                     vp = plane(kWidth / 2, kHeight / 2);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const BlockColour& c = ColourAt(x, y);
                put(yp, x, y, c.y);
                put(up, x / 2, y / 2, c.cb);
                put(vp, x / 2, y / 2, c.cr);
            }
        break;
    }
    case PixelLayout::YUY2: {
        const size_t yp = plane(kWidth * 2, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const BlockColour& c = ColourAt(x, y);
                put(yp, (x / 2) * 4 + (x & 1) * 2, y, c.y);
                put(yp, (x / 2) * 4 + 1, y, c.cb);
                put(yp, (x / 2) * 4 + 3, y, c.cr);
            }
        break;
    }
    case PixelLayout::RGB:
    case PixelLayout::BGRx: {
        const int size = layout == PixelLayout::RGB ? 3 : 4;
        const size_t yp = plane(kWidth * size, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t rgb = ColourAt(x, y).rgb;
                const uint8_t r = RedOf(rgb), g = GreenOf(rgb), b = BlueOf(rgb);
                const uint8_t bytes3[] = {r, g, b};
                const uint8_t bytes4[] = {b, g, r, 0x5A};
                for (int k = 0; k < size; ++k) put(yp, x * size + k, y, size == 3 ? bytes3[k] : bytes4[k]);
            }
        break;
    }
    case PixelLayout::MJPG: break;  // JpegOf makes those
    }
    return p;
}

std::vector<PicturePlane> Views(const Packed& p) {
    std::vector<PicturePlane> views;
    for (size_t i = 0; i < p.planes.size(); ++i) views.push_back({p.planes[i], p.strides[i]});
    return views;
}

void ExpectBlocks(const CaptureFrame& frame, PixelLayout layout) {
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // Y'CbCr codes are rounded to whole steps; RGB passes exactly.
    const int tolerance = layout == PixelLayout::RGB || layout == PixelLayout::BGRx ? 0 : 2;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_TRUE(Near(frame.At(x, y), ColourAt(x, y).rgb, tolerance))
                << PixelLayoutName(layout) << " at " << x << "," << y << ": " << Hex(frame.At(x, y)) << " for "
                << Hex(ColourAt(x, y).rgb);
}

const PixelLayout kLayouts[] = {PixelLayout::NV12, PixelLayout::I420, PixelLayout::YUY2, PixelLayout::RGB,
                                PixelLayout::BGRx};

TEST(PipeWireFormat, EveryLayoutGivesTheBlocksItWasPackedWith) {
    for (PixelLayout layout : kLayouts) {
        for (int pad : {0, 5}) {
            const Packed packed = Pack(layout, pad);
            CaptureFrame frame;
            const auto views = Views(packed);
            ASSERT_TRUE(ConvertPicture(layout, kWidth, kHeight, views, frame)) << PixelLayoutName(layout);
            ExpectBlocks(frame, layout);
        }
    }
}

TEST(PipeWireFormat, PlanesInOneBlockAreFoundAsGStreamerLaysThemOut) {
    for (PixelLayout layout : kLayouts) {
        // I420's chroma rows are half the luma stride rounded up to 4 bytes:
        // a luma stride of 8 gives chroma rows of 4.
        const Packed packed = Pack(layout, layout == PixelLayout::I420 || layout == PixelLayout::NV12 ? 2 : 0);
        // Rebuild the I420 chroma planes at the stride GStreamer uses.
        std::vector<uint8_t> block;
        for (size_t i = 0; i < packed.planes.size(); ++i) {
            const int stride = i == 0 || layout != PixelLayout::I420 ? packed.strides[i] : 4;
            const int rows = int(packed.planes[i].size()) / packed.strides[i];
            for (int r = 0; r < rows; ++r)
                block.insert(block.end(), packed.planes[i].begin() + r * packed.strides[i],
                             packed.planes[i].begin() + r * packed.strides[i] + stride);
        }
        const auto planes = SplitPlanes(layout, kWidth, kHeight, block, packed.strides[0]);
        ASSERT_TRUE(planes) << PixelLayoutName(layout);
        CaptureFrame frame;
        ASSERT_TRUE(ConvertPicture(layout, kWidth, kHeight, *planes, frame)) << PixelLayoutName(layout);
        ExpectBlocks(frame, layout);
    }
}

TEST(PipeWireFormat, APictureCutShortOrWithPlanesMissingFailsAndSaysSo) {
    for (PixelLayout layout : kLayouts) {
        Packed packed = Pack(layout, 0);
        packed.planes.back().pop_back();
        CaptureFrame frame;
        auto views = Views(packed);
        const auto cut = ConvertPicture(layout, kWidth, kHeight, views, frame);
        EXPECT_FALSE(cut) << PixelLayoutName(layout);
        EXPECT_NE(cut.Error().find("cut short"), std::string::npos) << cut.Error();
        if (views.size() > 1) {
            views.pop_back();
            EXPECT_FALSE(ConvertPicture(layout, kWidth, kHeight, views, frame)) << PixelLayoutName(layout);
        }
    }
}

// A JPEG picture of `width` x `height` with `colour(x, y)` at each pixel.
template <class Colour>
std::vector<uint8_t> JpegOf(int width, int height, Colour colour) {
    return testsupport::EncodeJpeg(width, height, [&](int x, int y, uint8_t* rgb) {
        const uint32_t c = colour(x, y);
        rgb[0] = RedOf(c);
        rgb[1] = GreenOf(c);
        rgb[2] = BlueOf(c);
    });
}

TEST(PipeWireFormat, AMotionJpegPictureGivesItsBlocksWithinJpegsLoss) {
    // Blocks of 16 pixels, as JPEG codes them whole: each colour of the
    // table in one, three across and two down.
    constexpr int w = 48, h = 32;
    auto colour = [](int x, int y) { return kColours[(y / 16) * 3 + x / 16].rgb; };
    const std::vector<uint8_t> jpeg = JpegOf(w, h, colour);
    const auto planes = SplitPlanes(PixelLayout::MJPG, w, h, jpeg, w);
    ASSERT_TRUE(planes);
    CaptureFrame frame;
    frame.pixels.assign(4, 0xFF000000);  // a frame's top byte stays clear
    ASSERT_TRUE(ConvertPicture(PixelLayout::MJPG, w, h, *planes, frame));
    ASSERT_EQ(frame.width, w);
    ASSERT_EQ(frame.height, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(frame.At(x, y) >> 24, 0u);
            // Away from the edges, where JPEG's rounding of colours is all.
            if (x % 16 < 3 || x % 16 > 12 || y % 16 < 3 || y % 16 > 12) continue;
            EXPECT_TRUE(Near(frame.At(x, y), colour(x, y), 8))
                << "at " << x << "," << y << ": " << Hex(frame.At(x, y)) << " for " << Hex(colour(x, y));
        }
}

TEST(PipeWireFormat, AJpegPictureThatIsNotOneOrNotOfTheAgreedSizeFailsAndSaysWhy) {
    auto grey = [](int, int) { return 0x808080u; };
    const std::vector<uint8_t> good = JpegOf(16, 16, grey);
    std::vector<uint8_t> damaged(good.begin(), good.begin() + 2);  // the start marker, then nonsense
    damaged.insert(damaged.end(), 64, 0x42);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int width, height;
        const char* reason;
    } cases[] = {
        {"no JPEG at all", std::vector<uint8_t>(64, 0x42), 16, 16, "not JPEG"},
        {"nothing", {}, 16, 16, "not JPEG"},
        {"another size", good, 32, 16, "another size"},
        {"damaged", damaged, 16, 16, "does not decode"},
    };
    for (const auto& c : cases) {
        CaptureFrame frame;
        const PicturePlane plane{c.bytes, 16};
        const auto decoded = ConvertPicture(PixelLayout::MJPG, c.width, c.height, std::span(&plane, 1), frame);
        ASSERT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << c.what << ": " << decoded.Error();
    }
}

}  // namespace
