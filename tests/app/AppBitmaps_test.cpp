/*
 * Checks the two embedded bitmaps from both ends: the raw BMP bytes against their header fields,
 * and the pictures loaded by name after registration. One table of expected sizes drives both
 * parameterised tests, so a changed resource needs only its row changed. The row padding of the
 * small bitmap has a test of its own, since a decoded picture does not show those bytes.
 */
#include "app/AppBitmaps.h"

#include <gtest/gtest.h>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapResources.h"
#include "platform/gdi/GdiObject.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
    // Each byte is widened before its shift, so a top byte of 128 or more cannot overflow a signed
    // int.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, std::size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Expected {
    const char* name;
    std::vector<uint8_t> (*bytes)();
    int32_t width, height;
    uint16_t bits;
    uint32_t colors, fileSize;
};

class ResourceTest : public ::testing::TestWithParam<Expected> {};

TEST_P(ResourceTest, Resources_BmpBytesHaveTheStatedLayout) {
    const Expected& e = GetParam();
    const std::vector<uint8_t> b = e.bytes();
    // Stops here on a wrong size, because the reads below index the vector without bounds checks.
    ASSERT_EQ(b.size(), e.fileSize);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Read32(b, 2), e.fileSize);
    // Pixels start after 54 header bytes and four bytes per palette entry: 54 + 256 * 4 = 1078 for
    // BITMAP0, 54 for BITMAP1.
    EXPECT_EQ(Read32(b, 10), 54 + e.colors * 4);
    EXPECT_EQ(int32_t(Read32(b, 18)), e.width);
    EXPECT_EQ(int32_t(Read32(b, 22)), e.height);  // positive: bottom-up
    EXPECT_EQ(Read16(b, 28), e.bits);
    EXPECT_EQ(Read32(b, 30), 0u);  // uncompressed
    EXPECT_EQ(Read32(b, 46), e.colors);
}

TEST_P(ResourceTest, Resources_LoadBitmapGivesAnAllWhitePictureOfTheStatedSize) {
    const Expected& e = GetParam();
    platform::ClearBitmapResources();
    app::RegisterAppResources();
    app::RegisterAppResources();  // a second call changes nothing
    platform::HBITMAP bmp = platform::LoadBitmapA(nullptr, e.name);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), e.width);
    EXPECT_EQ(bmp->Height(), e.height);
    int notWhite = 0;
    for (int32_t y = 0; y < bmp->Height(); ++y)
        for (int32_t x = 0; x < bmp->Width(); ++x) notWhite += bmp->PixelAt(x, y) != platform::RGB(255, 255, 255);
    EXPECT_EQ(notWhite, 0);
    platform::DeleteObject(bmp);
}

INSTANTIATE_TEST_SUITE_P(AppBitmaps, ResourceTest,
                         ::testing::Values(Expected{"BITMAP0", app::Bitmap0Bytes, 176, 144, 8, 256,
                                                    54 + 1024 + 176 * 144},
                                           Expected{"BITMAP1", app::Bitmap1Bytes, 11, 9, 24, 0, 54 + 36 * 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resources, Resources_Bitmap1RowsArePaddedWithZeroBytesTo36) {
    const std::vector<uint8_t> b = app::Bitmap1Bytes();
    for (int row = 0; row < 9; ++row) {
        // Eleven pixels of three bytes make 33, rounded up to a multiple of four: 36.
        const std::size_t start = 54 + std::size_t(row) * 36;
        for (int i = 0; i < 33; ++i) EXPECT_EQ(b[start + i], 255);
        for (int i = 33; i < 36; ++i) EXPECT_EQ(b[start + i], 0);
    }
}

}  // namespace
