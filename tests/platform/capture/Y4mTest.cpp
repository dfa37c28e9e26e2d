/*
 * Checks the reading of YUV4MPEG2 stream and frame headers and the conversion of sample planes to
 * RGB, all on bytes in memory. The header tests compare parsed fields, or ask for a failure with a
 * reason. Most colour tests make a round trip: the test encoder turns a frame into planes,
 * ConvertY4mFrame turns them back, and ExpectNear compares the two. Others do without the encoder
 * and use samples written by hand, or work out each pixel from its own samples. The random tests
 * have a fixed seed, so a failure can be repeated.
 */
#include "platform/capture/Y4m.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CaptureTestFiles.h"
#include "platform/capture/YCbCr.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

// This is a view, not a copy: the string must outlive the span, which is why callers keep their
// text in a named variable.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Y4m, HeaderReadsSizeColourSpaceRangeAndRateAndSkipsOtherTags) {
    // A rate of 0, 0 is expected both when the F tag is missing and when it cannot be read, as in
    // "Fbad". Tags may come in any order with extra spaces between them, and where one is repeated
    // the last wins: W1 H1 W9 H7 is 9x7.
    struct Case {
        std::string line;
        int width, height;
        Y4mChroma chroma;
        YCbCrRange range;
        int rateNum, rateDen;
    };
    const Case cases[] = {
        {"YUV4MPEG2 W176 H144\n", 176, 144, Y4mChroma::C420, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W4 H2 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED\n", 4, 2, Y4mChroma::C420,
         YCbCrRange::Limited, 25, 1},
        {"YUV4MPEG2 C444 H3 W5 F30000:1001 XCOLORRANGE=FULL\n", 5, 3, Y4mChroma::C444, YCbCrRange::Full, 30000, 1001},
        {"YUV4MPEG2 W2 H2 C420paldv\n", 2, 2, Y4mChroma::C420, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W2 H2 C420mpeg2 Zfuture Qwhatever\n", 2, 2, Y4mChroma::C420, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2  W8   H6  C420 \n", 8, 6, Y4mChroma::C420, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W8 H6 C422 Fbad\n", 8, 6, Y4mChroma::C422, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W8 H6 Cmono\n", 8, 6, Y4mChroma::Mono, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W8 H6 C444alpha\n", 8, 6, Y4mChroma::C444Alpha, YCbCrRange::Limited, 0, 0},
        {"YUV4MPEG2 W1 H1 W9 H7\n", 9, 7, Y4mChroma::C420, YCbCrRange::Limited, 0, 0},
    };
    for (const Case& c : cases) {
        // A frame header follows, so that the parser has to stop at the first newline.
        const std::string text = c.line + "FRAME\n";
        const platform::Result<Y4mHeader> outcome = ParseY4mHeader(Bytes(text));
        // The fields below exist only in a successful result, so a failure must end the test here.
        ASSERT_TRUE(outcome.Ok()) << c.line << outcome.Error();
        const Y4mHeader& header = *outcome;
        EXPECT_EQ(header.width, c.width) << c.line;
        EXPECT_EQ(header.height, c.height) << c.line;
        EXPECT_EQ(header.chroma, c.chroma) << c.line;
        EXPECT_EQ(header.range, c.range) << c.line;
        EXPECT_EQ(header.rateNumerator, c.rateNum) << c.line;
        EXPECT_EQ(header.rateDenominator, c.rateDen) << c.line;
        // The length counts the newline, so it is the offset of the first frame header: 20 for
        // "YUV4MPEG2 W176 H144".
        EXPECT_EQ(header.length, c.line.size()) << c.line;
    }
}

TEST(Y4m, FrameBytesFollowTheChromaSubsamplingIncludingOddSizes) {
    // Halved chroma sides round up. A 3x3 frame in 4:2:0 has chroma planes of 2x2, which gives 9 +
    // 2 * 4 = 17 bytes. In 4:2:2 only the width is halved, so 3x2 gives 6 + 2 * 4 = 14. The alpha
    // layout has four full planes, 4 * 6 = 24.
    const struct {
        Y4mChroma chroma;
        int w, h;
        size_t bytes;
    } cases[] = {
        {Y4mChroma::C420, 4, 2, 8 + 2 * 2}, {Y4mChroma::C420, 3, 3, 9 + 2 * 4}, {Y4mChroma::C422, 3, 2, 6 + 2 * 4},
        {Y4mChroma::C444, 3, 2, 18},        {Y4mChroma::C444Alpha, 3, 2, 24},   {Y4mChroma::Mono, 3, 2, 6},
    };
    for (const auto& c : cases) {
        Y4mHeader header;
        header.width = c.w;
        header.height = c.h;
        header.chroma = c.chroma;
        EXPECT_EQ(header.FrameBytes(), c.bytes) << c.w << "x" << c.h;
    }
}

TEST(Y4m, MalformedOrUnsupportedHeadersFailWithAReason) {
    // 16384 x 16384 passes the limit on each side but has 268435456 pixels, so the area needs a
    // check of its own. The width of twenty nines does not fit even in 64 bits and must be
    // refused, not wrapped into a small number.
    const std::string cases[] = {
        "",
        "YUV4MPEG2 W4 H2",            // no newline
        "YUV4MPEG W4 H2\n",           // wrong magic
        "YUV4MPEG2X W4 H2\n",         // magic runs on
        "P6 4 2 255\n",               // another format
        "YUV4MPEG2 H2\n",             // no width
        "YUV4MPEG2 W4\n",             // no height
        "YUV4MPEG2 W0 H2\n",          // empty frame
        "YUV4MPEG2 W-4 H2\n",         // sign
        "YUV4MPEG2 W4x H2\n",         // trailing junk
        "YUV4MPEG2 W16385 H2\n",      // side too large
        "YUV4MPEG2 W16384 H16384\n",  // too many pixels
        "YUV4MPEG2 W99999999999999999999 H2\n",
        "YUV4MPEG2 W4 H2 C420p10\n",  // deeper samples
        "YUV4MPEG2 W4 H2 C411\n",
        "YUV4MPEG2 W4 H2 " + std::string(kMaxY4mLine, 'X') + "\n",  // line too long
    };
    for (const std::string& text : cases) {
        const platform::Result<Y4mHeader> outcome = ParseY4mHeader(Bytes(text));
        // The last case is longer than kMaxY4mLine, so only the start of the text is printed.
        EXPECT_FALSE(outcome.Ok()) << text.substr(0, 60);
        EXPECT_FALSE(outcome.Error().empty()) << text.substr(0, 60);
    }
}

TEST(Y4m, FrameHeadersMayCarryTagsButMustSayFrame) {
    // The length runs up to and including the newline, so it leads to the first sample, here the
    // "xx": 6 for a bare "FRAME", 16 with the two tags. The word must match in full and in
    // capitals, and the newline must be there.
    const struct {
        std::string text;
        bool ok;
        size_t length;
    } cases[] = {
        {"FRAME\nxx", true, 6}, {"FRAME Ip XFOO=1\nxx", true, 16},
        {"FRAMES\n", false, 0}, {"FRAME", false, 0},
        {"frame\n", false, 0},  {"\n", false, 0},
    };
    for (const auto& c : cases) {
        const platform::Result<size_t> outcome = ParseY4mFrameHeader(Bytes(c.text));
        EXPECT_EQ(outcome.Ok(), c.ok) << c.text;
        // A failed result holds no length to compare.
        if (c.ok) {
            EXPECT_EQ(*outcome, c.length) << c.text;
        }
    }
}

// Decodes the planes the test encoder made from `frame`.
CaptureFrame RoundTrip(const CaptureFrame& frame, Y4mChroma chroma, Subsampling sub, bool full = false) {
    // `chroma` tells the decoder the layout and `sub` tells the encoder, so callers must pass two
    // that match.
    Y4mHeader header;
    header.width = frame.width;
    header.height = frame.height;
    header.chroma = chroma;
    header.range = full ? YCbCrRange::Full : YCbCrRange::Limited;
    const std::string planes = EncodeY4mPlanes(frame, sub, full);
    // Shows at once when the encoder and the header disagree about the layout, since the decoder
    // would then take samples from the wrong planes.
    EXPECT_EQ(planes.size(), header.FrameBytes());
    CaptureFrame decoded;
    ConvertY4mFrame(header, Bytes(planes), decoded);
    return decoded;
}

// The sizes are asserted first, so that the loops stay inside both frames. Each pixel that is off
// is reported with its place, which shows whether an edge or a whole block is wrong.
void ExpectNear(const CaptureFrame& got, const CaptureFrame& want, int tolerance) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            EXPECT_TRUE(Near(got.At(x, y), want.At(x, y), tolerance))
                << "at " << x << "," << y << ": " << Hex(got.At(x, y)) << " instead of " << Hex(want.At(x, y));
        }
    }
}

TEST(Y4m, Chroma420SharesOneColourPerTwoByTwoBlockIncludingTheOddEdge) {
    // 2x2 blocks of distinct colours, and a 5x3 frame whose last column and
    // row form half blocks.
    const uint32_t palette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
                                0xFF00FF, 0xFFFFFF, 0x404040, 0x000000};
    // Each block has a single colour, so sharing the chroma loses nothing and a tolerance of 2 is
    // enough. Pixel (4, 2) gets entry 1 * 3 + 2 = 5 and is alone in its block. Only the first six
    // entries are used.
    const CaptureFrame frame = MakeFrame(5, 3, [&](int x, int y) { return palette[(y / 2) * 3 + x / 2]; });
    ExpectNear(RoundTrip(frame, Y4mChroma::C420, Subsampling::S420), frame, 2);
    ExpectNear(RoundTrip(frame, Y4mChroma::C420, Subsampling::S420, true), frame, 2);
}

TEST(Y4m, Chroma444KeepsADifferentColourInEveryPixel) {
    const uint32_t palette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808000};
    // No two pixels are alike, so a decoder that shared chroma between neighbours would fail.
    const CaptureFrame frame = MakeFrame(3, 2, [&](int x, int y) { return palette[y * 3 + x]; });
    ExpectNear(RoundTrip(frame, Y4mChroma::C444, Subsampling::S444), frame, 2);
}

TEST(Y4m, MonoStreamsAreGreyAnd444AlphaIgnoresItsAlphaPlane) {
    Y4mHeader header;
    header.width = 2;
    header.height = 1;
    header.chroma = Y4mChroma::Mono;
    // In limited range 16 is black and 235 is white. There are no chroma samples at all, so the
    // decoder has to treat them as neutral.
    const std::string mono = {char(16), char(235)};
    CaptureFrame frame;
    ConvertY4mFrame(header, Bytes(mono), frame);
    EXPECT_EQ(frame.At(0, 0), 0x000000u);
    EXPECT_EQ(frame.At(1, 0), 0xFFFFFFu);

    header.chroma = Y4mChroma::C444Alpha;
    // Two samples per plane, in the order luma, Cb, Cr, alpha. The white pixel has alpha 0 and the
    // black one 255, so applying the alpha would change the white one.
    const std::string alpha = {char(235), char(16), char(128), char(128), char(128), char(128), char(0), char(255)};
    ConvertY4mFrame(header, Bytes(alpha), frame);
    EXPECT_EQ(frame.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(frame.At(1, 0), 0x000000u);
}

TEST(Y4m, EveryPixelOfAWideFrameIsItsSamplesConvertedAlone) {
    // Random planes, wide enough that rows are worked on several pixels at
    // once, with an odd width so each row also ends in a remainder.
    std::mt19937 random(7);
    // A shift of 1 halves the chroma in that direction and 0 keeps it at full size.
    const struct {
        Y4mChroma chroma;
        int shiftX, shiftY;
    } layouts[] = {{Y4mChroma::C420, 1, 1},
                   {Y4mChroma::C422, 1, 0},
                   {Y4mChroma::C444, 0, 0},
                   {Y4mChroma::C444Alpha, 0, 0},
                   {Y4mChroma::Mono, 0, 0}};
    for (const YCbCrRange range : {YCbCrRange::Limited, YCbCrRange::Full}) {
        // The single-pixel converter is the reference that the whole-frame conversion has to match
        // exactly, with no tolerance.
        const YCbCrToRgb convert(range);
        for (const auto& layout : layouts) {
            Y4mHeader header;
            header.width = 45;
            header.height = 5;
            header.chroma = layout.chroma;
            header.range = range;
            std::string planes(header.FrameBytes(), '\0');
            // All byte values can occur, so codes outside the nominal range, which have to be
            // clamped, are covered too.
            for (char& byte : planes) byte = char(random());
            CaptureFrame frame;
            ConvertY4mFrame(header, Bytes(planes), frame);
            const auto* luma = reinterpret_cast<const uint8_t*>(planes.data());
            // Adding the shift before shifting rounds up: 45 columns give (45 + 1) >> 1 = 23
            // chroma samples, and 5 rows give 3. With a shift of 0 the size stays the same.
            const int chromaWidth = (header.width + layout.shiftX) >> layout.shiftX;
            const int chromaHeight = (header.height + layout.shiftY) >> layout.shiftY;
            // The planes follow each other without gaps. A mono frame has no chroma planes, so
            // there these pointers must not be read.
            const uint8_t* cb = luma + header.width * header.height;
            const uint8_t* cr = cb + chromaWidth * chromaHeight;
            int wrong = 0;
            for (int y = 0; y < header.height; ++y) {
                for (int x = 0; x < header.width; ++x) {
                    // The last pixel of a 4:2:0 frame, (44, 4), uses sample 2 * 23 + 22 = 68, the
                    // last of the plane's 69.
                    const int at = (y >> layout.shiftY) * chromaWidth + (x >> layout.shiftX);
                    const bool mono = layout.chroma == Y4mChroma::Mono;
                    // 128 is the neutral chroma code, which leaves a grey of the luma alone.
                    const uint32_t want = convert(luma[y * header.width + x], mono ? 128 : cb[at], mono ? 128 : cr[at]);
                    // Wrong pixels are counted, so that a broken layout gives one message and not
                    // up to 225.
                    wrong += frame.At(x, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0) << "chroma layout " << int(layout.chroma) << (range == YCbCrRange::Full ? " full" : "");
        }
    }
}

TEST(Y4m, ArbitraryBytesNeverCrashTheHeaderParsers) {
    std::mt19937 random(7);
    // Starting from valid text with only a few changes lets some inputs get past the magic and
    // reach the parsing of the tags.
    const std::string valid = "YUV4MPEG2 W4 H2 F25:1 C444 XCOLORRANGE=FULL\nFRAME Ip\n";
    for (int round = 0; round < 2000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < edits; ++i) {
            text[random() % text.size()] = static_cast<char>(random() % 256);
        }
        // The new length is anything from 0 to the full size, so the empty text and cuts inside a
        // tag both occur.
        text.resize(random() % (text.size() + 1));
        const platform::Result<Y4mHeader> outcome = ParseY4mHeader(Bytes(text));
        if (outcome.Ok()) {
            // Damaged text may still parse, but then the size must be within the limits and the
            // length within the text, because a reader goes on from that offset.
            EXPECT_TRUE(IsAcceptableFrameSize(outcome->width, outcome->height));
            EXPECT_LE(outcome->length, text.size());
        } else {
            EXPECT_FALSE(outcome.Error().empty());
        }
        if (const platform::Result<size_t> frame = ParseY4mFrameHeader(Bytes(text))) {
            EXPECT_LE(*frame, text.size());
        }
    }
}

}  // namespace
