// Bitmap resources and the BMP bytes behind them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/BitmapResources.h"
#include "platform/gdi/Dib.h"

using namespace platform;

namespace {

// Builds packed DIBs byte by byte in little-endian order, registers them or live bitmaps under a
// name, and loads them back to compare size, format and pixels. A separate round trip encodes a
// bitmap as a 24-bit file and decodes it again. Registered names are shared state that would carry
// over into the next test, so the fixture clears them after each one. A loaded bitmap belongs to
// the test that loaded it, which deletes it.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A packed 8-bit DIB (info header, 256-entry palette, bottom-up rows): the
// bottom row uses palette entry 1, every other pixel entry 0.
std::vector<uint8_t> PalettedDib(int w, int h, uint32_t color0, uint32_t color1) {
    std::vector<uint8_t> b;
    Put32(b, 40);
    Put32(b, uint32_t(w));
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, 8);
    // The fields so far take 16 bytes, and six zero words add 24 to reach the declared 40. Zero
    // compression means plain rows, and zero colours used means the full 256 entries for 8 bits.
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    Put32(b, color0);
    Put32(b, color1);
    for (int i = 2; i < 256; ++i) Put32(b, 0);
    // DIB rows fill whole groups of four bytes: width 176 stays 176, while width 11 would take 12.
    const int stride = (w + 3) / 4 * 4;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < stride; ++x) b.push_back(row == 0 && x < w ? 1 : 0);
    return b;
}

class Resources : public ::testing::Test {
protected:
    void TearDown() override { ClearBitmapResources(); }
};

}  // namespace

TEST_F(Resources, PalettedPictureLoadsByNameInAnyCase) {
    const auto dib = PalettedDib(176, 144, 0x00FFFFFF, 0x00102030);
    ASSERT_TRUE(RegisterBitmapResource("BITMAP0", dib));
    HBITMAP bmp = LoadBitmapA(nullptr, "bitmap0");
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), 176);
    EXPECT_EQ(bmp->Height(), 144);
    EXPECT_EQ(bmp->Format(), BitmapFormat::Device32);
    EXPECT_EQ(bmp->PixelAt(0, 0), RGB(255, 255, 255));
    // Row 142 lies just above the bottom row, so palette entry 0 here shows that entry 1 colours
    // no more than the last row.
    EXPECT_EQ(bmp->PixelAt(175, 142), RGB(255, 255, 255));
    // RGBQUAD entries are blue, green, red: 0x00102030 is red 0x10.
    EXPECT_EQ(bmp->PixelAt(0, 143), RGB(0x10, 0x20, 0x30));  // the stored first row is the bottom
    DeleteObject(bmp);
}

TEST_F(Resources, EveryLoadIsAnIndependentCopy) {
    Bitmap white(11, 9);
    white.Fill(RGB(255, 255, 255));
    RegisterBitmapResource("BITMAP1", white);
    HBITMAP first = LoadBitmapA(nullptr, "BITMAP1");
    // Written before the second load: if loads shared their pixels, the second bitmap would read
    // black here.
    first->SetPixelAt(0, 0, 0);
    HBITMAP second = LoadBitmapA(nullptr, "BITMAP1");
    EXPECT_EQ(second->PixelAt(0, 0), RGB(255, 255, 255));
    DeleteObject(first);
    DeleteObject(second);
    // An unregistered name and a null name both answer null, so callers have to check the result.
    EXPECT_EQ(LoadBitmapA(nullptr, "BITMAP2"), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, nullptr), nullptr);
}

TEST_F(Resources, UnreadableBytesRegisterNothing) {
    // The first two bytes are the BMP signature, but five bytes end well before the 14-byte file
    // header does.
    const std::vector<uint8_t> junk = {'B', 'M', 1, 2, 3};
    EXPECT_FALSE(RegisterBitmapResource("JUNK", junk));
    EXPECT_EQ(LoadBitmapA(nullptr, "JUNK"), nullptr);
}

TEST(Dib, TwentyFourBitFileRoundTripsWithPaddedRows) {
    Bitmap bmp(11, 9);
    // Red and green both stop at 200, so no BYTE wraps and every pixel has its own colour; a
    // swapped row or column cannot go unnoticed.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) bmp.SetPixelAt(x, y, RGB(BYTE(x * 20), BYTE(y * 25), 77));
    const auto bytes = EncodeBmp24(bmp);
    EXPECT_EQ(bytes.size(), 14u + 40u + 36u * 9u);  // rows of 33 bytes padded to 36
    const auto back = DecodeDib(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Width(), 11);
    ASSERT_EQ(back->Height(), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(back->PixelAt(x, y), bmp.PixelAt(x, y));
}
