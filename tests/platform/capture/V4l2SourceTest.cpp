// The V4L2 code without a camera: opening fails cleanly, and libv4lconvert,
// which does our RGB24 conversion inside libv4l2, is driven through fake
// device operations standing in for a YUYV-only camera.
#include "platform/capture/V4l2Source.h"

#include <gtest/gtest.h>
#include <libv4l-plugin.h>
#include <libv4lconvert.h>

#include <cerrno>
#include <cstring>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

TEST(V4l2Source, OpeningAMissingDeviceFailsWithTheSystemsReason) {
    // Stands in for /dev, so the node is missing even on a machine that has a camera.
    TempFolder dev;
    const OpenResult opened = V4l2Source::Open(dev.Path("video0"));
    EXPECT_FALSE(opened);
    // Looks for the path and the system's reason separately, which leaves the wording around them
    // free to change.
    EXPECT_NE(opened.Error().find(dev.Path("video0")), std::string::npos) << opened.Error();
    EXPECT_NE(opened.Error().find(std::strerror(ENOENT)), std::string::npos) << opened.Error();
}

TEST(V4l2Source, OpeningSomethingThatIsNoVideoDeviceFailsCleanly) {
    TempFolder dev;
    // An ordinary file can be opened, so the refusal has to come from asking it what it is.
    WriteFile(dev.Path("video0"), "just a file");
    const OpenResult file = V4l2Source::Open(dev.Path("video0"));
    EXPECT_FALSE(file);
    EXPECT_NE(file.Error().find("not a V4L2 device"), std::string::npos) << file.Error();

    // A character device, as a camera node is, so checking the kind of file alone would not turn
    // it away.
    const OpenResult null = V4l2Source::Open("/dev/null");
    EXPECT_FALSE(null);
    EXPECT_NE(null.Error().find("not a V4L2 device"), std::string::npos) << null.Error();
}

// A camera that only speaks YUYV, in three discrete sizes.
struct FakeCamera {
    // The order matters: sizes are listed in it, and the enumeration test expects 320x240 second.
    static constexpr uint32_t kSizes[][2] = {{640, 480}, {320, 240}, {160, 120}};

    // Plays the driver's part for libv4lconvert. Whatever breaks out of the switch ends in EINVAL,
    // which is also how a V4L2 driver marks the end of a list.
    static int Ioctl(void*, int, unsigned long request, void* arg) {
        switch (request) {
        case VIDIOC_ENUM_FMT: {
            auto* f = static_cast<v4l2_fmtdesc*>(arg);
            if (f->index != 0 || f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE) break;
            f->pixelformat = V4L2_PIX_FMT_YUYV;
            f->flags = 0;
            std::strcpy(reinterpret_cast<char*>(f->description), "YUYV 4:2:2");
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* s = static_cast<v4l2_frmsizeenum*>(arg);
            // Sizes are given for YUYV only, so any size listed for RGB24 must have been worked
            // out by libv4lconvert.
            if (s->pixel_format != V4L2_PIX_FMT_YUYV || s->index >= 3) break;
            s->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            s->discrete.width = kSizes[s->index][0];
            s->discrete.height = kSizes[s->index][1];
            return 0;
        }
        // Puts YUYV in place of whatever format was asked for instead of refusing, and keeps the
        // width and height. At two bytes a pixel, 160x120 gives rows of 320 bytes and an image of
        // 38400.
        case VIDIOC_TRY_FMT: {
            auto& pix = static_cast<v4l2_format*>(arg)->fmt.pix;
            pix.pixelformat = V4L2_PIX_FMT_YUYV;
            pix.bytesperline = pix.width * 2;
            pix.sizeimage = pix.bytesperline * pix.height;
            pix.field = V4L2_FIELD_NONE;
            return 0;
        }
        default: break;
        }
        errno = EINVAL;
        return -1;
    }
    static ssize_t Read(void*, int, void*, size_t) { return errno = EINVAL, -1; }
    static ssize_t Write(void*, int, const void*, size_t) { return errno = EINVAL, -1; }
};

class V4lConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        ops_.ioctl = &FakeCamera::Ioctl;
        ops_.read = &FakeCamera::Read;
        ops_.write = &FakeCamera::Write;
        // The descriptor can be -1 because the operations above ignore it.
        convert_ = v4lconvert_create_with_dev_ops(-1, nullptr, &ops_);
        ASSERT_NE(convert_, nullptr);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the pointer may still
        // be null here.
        if (convert_) v4lconvert_destroy(convert_);
    }

    static v4l2_format Format(uint32_t pixelFormat, uint32_t width, uint32_t height) {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = width;
        format.fmt.pix.height = height;
        format.fmt.pix.pixelformat = pixelFormat;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        return format;
    }

    // Handed to the converter by address, so it has to live until TearDown has destroyed convert_.
    libv4l_dev_ops ops_{};
    v4lconvert_data* convert_ = nullptr;
};

TEST_F(V4lConvertTest, RgbSizesOfAYuyvCameraAreEnumeratedAndTheNearestChosen) {
    // Puts the converter where EnumerateFrameSizes expects a device, and passes on nothing but the
    // frame size request.
    const V4l2Ioctl ioctl = [this](unsigned long request, void* arg) {
        return request == VIDIOC_ENUM_FRAMESIZES
                   ? v4lconvert_enum_framesizes(convert_, static_cast<v4l2_frmsizeenum*>(arg))
                   : -1;
    };
    const auto sizes = EnumerateFrameSizes(ioctl, V4L2_PIX_FMT_RGB24);
    ASSERT_EQ(sizes.size(), 3u);
    // A discrete size comes back as a range whose smallest and largest values are the same.
    EXPECT_EQ(sizes[1].minWidth, 320);
    EXPECT_EQ(sizes[1].maxHeight, 240);
    // 176x144 is 16 and 24 pixels away from 160x120, but 144 and 96 away from 320x240.
    EXPECT_EQ(NearestFrameSize(sizes, {176, 144}), (FrameSize{160, 120}));
    EXPECT_EQ(NearestFrameSize(sizes, {600, 400}), (FrameSize{640, 480}));

    v4l2_format rgb = Format(V4L2_PIX_FMT_RGB24, 160, 120);
    v4l2_format source{};
    // Fills in both sides: rgb is what the caller will get, source what the camera has to deliver
    // for it.
    ASSERT_EQ(v4lconvert_try_format(convert_, &rgb, &source), 0);
    EXPECT_EQ(rgb.fmt.pix.pixelformat, static_cast<uint32_t>(V4L2_PIX_FMT_RGB24));
    EXPECT_EQ(source.fmt.pix.pixelformat, static_cast<uint32_t>(V4L2_PIX_FMT_YUYV));
    EXPECT_EQ(source.fmt.pix.width, 160u);
}

TEST_F(V4lConvertTest, YuyvFramesConvertToTheKnownRgbPixels) {
    // Two pixels (Y0 Cb Y1 Cr) of each of the eight corners of the RGB cube,
    // with full-range BT.601 codes: every channel saturates, so the pixels
    // come out the same whichever luma range a converter assumes.
    struct Pair {
        uint8_t y, cb, cr;
        uint32_t rgb;
    };
    const Pair pairs[] = {{76, 85, 255, 0xFF0000},   {150, 44, 21, 0x00FF00}, {29, 255, 107, 0x0000FF},
                          {226, 0, 149, 0xFFFF00},   {179, 171, 0, 0x00FFFF}, {106, 212, 235, 0xFF00FF},
                          {255, 128, 128, 0xFFFFFF}, {0, 128, 128, 0x000000}};
    const int width = 16, height = 2;
    std::vector<uint8_t> yuyv;
    for (int row = 0; row < height; ++row) {
        for (const Pair& p : pairs) {
            // Both pixels share the luma as well as the chroma, so each pair gives two equal
            // pixels. Eight pairs of four bytes make one row of 16 pixels in 32 bytes.
            yuyv.insert(yuyv.end(), {p.y, p.cb, p.y, p.cr});
        }
    }
    v4l2_format from = Format(V4L2_PIX_FMT_YUYV, width, height);
    from.fmt.pix.bytesperline = width * 2;
    from.fmt.pix.sizeimage = width * 2 * height;
    v4l2_format to = Format(V4L2_PIX_FMT_RGB24, width, height);
    to.fmt.pix.bytesperline = width * 3;
    to.fmt.pix.sizeimage = width * 3 * height;
    std::vector<uint8_t> rgb(width * 3 * height);
    const int written = v4lconvert_convert(convert_, &from, &to, yuyv.data(), static_cast<int>(yuyv.size()), rgb.data(),
                                           static_cast<int>(rgb.size()));
    // The converter returns the number of bytes written, here 16 * 3 * 2 = 96.
    ASSERT_EQ(written, width * 3 * height) << v4lconvert_get_error_message(convert_);

    CaptureFrame frame;
    ASSERT_TRUE(CopyRgb24(rgb, width, height, width * 3, frame));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t want = pairs[x / 2].rgb;
            // The tolerance of 3 leaves room for rounding in the converter, far less than swapped
            // channels or chroma would cause.
            EXPECT_TRUE(Near(frame.At(x, y), want, 3))
                << x << "," << y << ": " << Hex(frame.At(x, y)) << " not " << Hex(want);
        }
    }
}

TEST(V4l2Helpers, StepwiseAndContinuousRangesAreReadOnceAndClipped) {
    const V4l2Ioctl stepwise = [](unsigned long request, void* arg) {
        auto* s = static_cast<v4l2_frmsizeenum*>(arg);
        if (request != VIDIOC_ENUM_FRAMESIZES || s->index != 0) return errno = EINVAL, -1;
        s->type = V4L2_FRMSIZE_TYPE_STEPWISE;
        // Widths run from 16 to 100000 in steps of 16, heights from 16 to 1080 in steps of 8. 176
        // = 16 + 10 * 16 and 144 = 16 + 16 * 8 both lie on that grid, so the request below comes
        // back unchanged.
        s->stepwise = {16, 100000, 16, 16, 1080, 8};
        return 0;
    };
    const auto ranges = EnumerateFrameSizes(stepwise, V4L2_PIX_FMT_RGB24);
    ASSERT_EQ(ranges.size(), 1u);
    // A range that reaches too far is cut down to the largest side allowed, not thrown away.
    EXPECT_EQ(ranges[0].maxWidth, kMaxFrameSide);
    EXPECT_EQ(ranges[0].stepHeight, 8);
    EXPECT_EQ(NearestFrameSize(ranges, {176, 144}), (FrameSize{176, 144}));

    const V4l2Ioctl broken = [](unsigned long, void* arg) {
        auto* s = static_cast<v4l2_frmsizeenum*>(arg);
        s->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        s->discrete = {s->index == 0 ? 0u : 70000u, 100};  // never stops, sizes unusable
        return 0;
    };
    // This ioctl never reports an end, so the enumeration needs a limit of its own to return at
    // all.
    EXPECT_TRUE(EnumerateFrameSizes(broken, V4L2_PIX_FMT_RGB24).empty());
}

TEST(V4l2Helpers, Rgb24RowsWithPaddingArePackedAndShortBuffersRefused) {
    // 2x2 pixels, rows of 8 bytes (two bytes of padding each).
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 99, 99, 7, 8, 9, 10, 11, 12};
    CaptureFrame frame;
    // The last row comes without its padding: 8 + 6 = 14 bytes are enough, and asking for two full
    // rows of 8 would refuse this buffer.
    ASSERT_TRUE(CopyRgb24(data, 2, 2, 8, frame));
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));

    CaptureFrame untouched = SolidFrame(1, 1, 0x42);
    // One byte short of those 14.
    EXPECT_FALSE(CopyRgb24(std::span(data).first(13), 2, 2, 8, untouched));
    // Three pixels take 9 bytes, more than the 8 of a row.
    EXPECT_FALSE(CopyRgb24(data, 3, 2, 8, untouched)) << "rows narrower than the pixels";
    EXPECT_FALSE(CopyRgb24(data, 0, 2, 8, untouched));
    EXPECT_EQ(untouched.pixels, std::vector<uint32_t>{0x42});
}

}  // namespace
