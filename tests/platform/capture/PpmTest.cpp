/*
 * Decodes binary PPM pictures from memory and checks either the exact pixels or a clean refusal.
 * Most inputs are a hand-written header joined to a few raster bytes; the scaling and random-byte
 * tests start from pictures that MakePpm encodes. DecodePpm gets a view of the bytes and fills a
 * frame the caller owns, which a failed decode must leave as it was.
 */
#include "platform/capture/Ppm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

// Gives a view, not a copy. A temporary such as header + kRaster lives until the end of the full
// expression, long enough for the DecodePpm call, but the span must not be kept beyond it.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Raster of two pixels, red-ish and blue-ish, after whatever header.
const std::string kRaster = {char(200), char(10), char(20), char(0), char(128), char(255)};

TEST(Ppm, HeaderWhitespaceAndCommentsMayStandWhereverTheFormatAllows) {
    const std::string headers[] = {
        "P6 2 1 255\n",
        "P6\n2 1\n255\n",
        "P6\t2\t1\t255\t",
        "P6\r\n2\r\n1\r\n255\r",
        "P6\n# made by hand\n2 1\n255\n",
        "P6#comment right after the magic\n2#width\n1#height\n255\n",
        "P6\n   \n\n2 1 # size\n# maxval next\n255\n",
        "P6 2 1 255#comment before the last whitespace\n",
        "P6 0002 001 00255\n",
    };
    for (const std::string& header : headers) {
        CaptureFrame frame;
        const platform::Result<void> outcome = DecodePpm(Bytes(header + kRaster), frame);
        ASSERT_TRUE(outcome.Ok()) << header << outcome.Error();
        ASSERT_EQ(frame.width, 2) << header;
        ASSERT_EQ(frame.height, 1) << header;
        // The bytes 200, 10, 20 are 0xC8, 0x0A, 0x14, so red lands in the highest of the three
        // bytes.
        EXPECT_EQ(frame.At(0, 0), 0xC80A14u) << header;
        EXPECT_EQ(frame.At(1, 0), 0x0080FFu) << header;
    }
}

TEST(Ppm, TheRasterStartsAfterExactlyOneWhitespaceCharacter) {
    // The second newline is the first sample, not more whitespace.
    const std::string text = "P6 1 1 255\n\n" + std::string{char(7), char(8)};
    CaptureFrame frame;
    const platform::Result<void> outcome = DecodePpm(Bytes(text), frame);
    ASSERT_TRUE(outcome.Ok()) << outcome.Error();
    // The newline is 0x0A and becomes red, followed by 7 and 8. Skipping it as whitespace would
    // leave two bytes for a three-byte pixel.
    EXPECT_EQ(frame.At(0, 0), 0x0A0708u);
}

TEST(Ppm, SamplesOfAnyMaxvalAreScaledToEightBits) {
    const CaptureFrame picture = MakeFrame(3, 2, [](int x, int y) {
        const uint32_t palette[] = {0x000000, 0xFFFFFF, 0xFF8000, 0x123456, 0x7F7F7F, 0x00FF01};
        return palette[y * 3 + x];
    });
    // Covers the coarsest maxval, both sides of the change from one-byte to two-byte samples at
    // 256, and the largest. At 15 a step is 255 / 15 = 17 levels, so the tolerance is 17 / 2 + 1 =
    // 9; at 1 it is 128, which lets 0x80 land on either 0 or 255.
    for (int maxval : {255, 1, 15, 100, 256, 1000, 65535}) {
        CaptureFrame frame;
        const platform::Result<void> outcome = DecodePpm(Bytes(MakePpm(picture, maxval)), frame);
        ASSERT_TRUE(outcome.Ok()) << maxval << outcome.Error();
        // Quantising to maxval steps loses up to half a step each way.
        const int tolerance = maxval == 255 ? 0 : (maxval > 255 ? 1 : 255 / maxval / 2 + 1);
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            EXPECT_TRUE(Near(frame.pixels[i], picture.pixels[i], tolerance))
                << "maxval " << maxval << " pixel " << i << ": " << Hex(frame.pixels[i]);
        }
    }
}

TEST(Ppm, SixteenBitSamplesAreReadMostSignificantByteFirst) {
    // 0x8000 of 65535 is just above half; 0x00FF is nearly black.
    const std::string text =
        "P6 1 1 65535\n" + std::string{char(0x80), char(0x00), char(0x00), char(0xFF), char(0xFF), char(0xFF)};
    CaptureFrame frame;
    const platform::Result<void> outcome = DecodePpm(Bytes(text), frame);
    ASSERT_TRUE(outcome.Ok()) << outcome.Error();
    // Dividing by 65535 / 255 = 257 gives 127.5 for 0x8000 and 0.99 for 0x00FF. Rounding makes
    // them 0x80 and 0x01, where cutting off would give 0x7F and 0x00.
    EXPECT_EQ(frame.At(0, 0), 0x8001FFu);
}

TEST(Ppm, MalformedTruncatedOrOversizedPicturesFailAndLeaveTheFrameAlone) {
    // Where a number in the header is the fault, the raster is often long enough that nothing else
    // can cause the refusal: maxval 65536 comes with 12 bytes, just what two pixels of two-byte
    // samples take.
    const std::string cases[] = {
        "",
        "P",
        "P3 2 1 255\n0 0 0 0 0 0\n",
        "P5 2 1 255\n\0\0",
        "P6",
        "P6 2",
        "P6 2 1",
        "P6 2 1 255",  // no whitespace ends the header
        "P6 2 1 255x" + kRaster,
        "P6 0 1 255\n",
        "P6 2 0 255\n",
        "P6 2 1 0\n" + kRaster,
        "P6 2 1 65536\n" + kRaster + kRaster,
        "P6 -2 1 255\n" + kRaster,
        "P6 2 1 255\n" + kRaster.substr(0, 5),  // one byte short
        "P6 2 1 256\n" + kRaster,               // two-byte samples need twice the bytes
        "P6 16385 1 255\n",
        "P6 16384 16384 255\n",
        "P6 99999999999999999999999 1 255\n",
        "P6 # comment never ends",
    };
    for (const std::string& text : cases) {
        // Starts with known content, so that a size or pixel written before the error was noticed
        // would show.
        CaptureFrame frame = SolidFrame(1, 1, 0x123456);
        const platform::Result<void> outcome = DecodePpm(Bytes(text), frame);
        EXPECT_FALSE(outcome.Ok()) << text.substr(0, 40);
        EXPECT_FALSE(outcome.Error().empty()) << text.substr(0, 40);
        EXPECT_EQ(frame.width, 1);
        EXPECT_EQ(frame.pixels, std::vector<uint32_t>{0x123456});
    }
}

TEST(Ppm, ArbitraryBytesNeverCrashTheDecoder) {
    // The fixed seed gives the same 3000 inputs on every run, so a failure can be repeated.
    std::mt19937 random(11);
    const std::string valid = MakePpm(SolidFrame(3, 2, 0x336699), 1000);
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            // The 36 raster bytes alone make the text longer than 16, so the index is in range.
            // This holds only while the edits come before the cut below.
            text[random() % 16] = static_cast<char>(random() % 256);  // mostly the header
        }
        // The + 1 lets the full length survive as well as every shorter one, down to empty.
        text.resize(random() % (text.size() + 1));
        CaptureFrame frame;
        const platform::Result<void> outcome = DecodePpm(Bytes(text), frame);
        // Some edits leave a readable picture, so success is allowed, but then the pixel count has
        // to agree with the size.
        if (outcome.Ok()) {
            EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * frame.height);
        } else {
            EXPECT_FALSE(outcome.Error().empty());
        }
    }
}

}  // namespace
