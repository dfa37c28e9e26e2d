// The application icon is registered under "QRXA" in four sizes and is the
// program's icon.
#include "app/AppIcon.h"

#include <gtest/gtest.h>

#include "platform/window/Icons.h"

namespace {

using namespace platform;

TEST(AppIcon, RegisteredUnderItsNameWithEverySizeAsTheProgramsIcon) {
    const HICON icon = RegisterAppIcon();
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIconA(nullptr, "QRXA"), icon);
    EXPECT_EQ(LoadIconA(nullptr, "qrxa"), icon);
    EXPECT_EQ(LoadIconA(nullptr, "OTHER"), 0);
    for (int size : {16, 32, 48, 64}) {
        const Bitmap* picture = IconPicture(icon, size);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), size);
        EXPECT_EQ(picture->Format(), BitmapFormat::Dib24);
        // The grid shows both dark and light cells.
        bool dark = false, light = false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                dark |= picture->PixelAt(x, y) == RGB(0, 0, 0);
                light |= picture->PixelAt(x, y) == RGB(255, 255, 255);
            }
        EXPECT_TRUE(dark && light) << size;
    }
    EXPECT_EQ(IconPictures(icon).size(), 4u);
    EXPECT_EQ(ApplicationIcon(), icon) << "what a box without an owner shows";
    EXPECT_EQ(RegisterAppIcon(), icon);  // once
}

}  // namespace
