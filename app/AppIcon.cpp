#include "app/AppIcon.h"

#include "platform/window/Icons.h"

namespace {

// A 7 x 7 grid of cells drawing a "V", the first letter of the program.
constexpr const char* kCells[7] = {
    "1000001", "1000001", "0100010", "0100010", "0010100", "0010100", "0001000",
};

}  // namespace

void DrawAppIcon(platform::Bitmap& picture, int32_t size) {
    using platform::RGB;
    picture.Reset(size, size, platform::BitmapFormat::Dib24);
    picture.Fill(RGB(40, 70, 140));  // a blue frame around the grid
    const int32_t margin = size / 16 + 1;
    const int32_t cell = (size - 2 * margin) / 7;
    const int32_t offset = (size - 7 * cell) / 2;
    for (int32_t row = 0; row < 7; ++row)
        for (int32_t col = 0; col < 7; ++col) {
            const bool dark = kCells[row][col] == '1';
            const platform::COLORREF color = dark ? RGB(0, 0, 0) : RGB(255, 255, 255);
            for (int32_t y = 0; y < cell; ++y)
                for (int32_t x = 0; x < cell; ++x)
                    picture.SetPixelAt(offset + col * cell + x, offset + row * cell + y, color);
        }
}

platform::HICON RegisterAppIcon() {
    static const platform::HICON handle = [] {
        // 16 and 32 for the window's own caption and the classic sizes; 48
        // and 64 for desktops that show icons larger (and high-density
        // screens).
        platform::Bitmap pictures[4];
        const int32_t sizes[4] = {16, 32, 48, 64};
        for (int i = 0; i < 4; ++i) DrawAppIcon(pictures[i], sizes[i]);
        const platform::HICON icon =
            platform::RegisterIconResource("QRXA", {&pictures[0], &pictures[1], &pictures[2], &pictures[3]});
        platform::SetApplicationIcon(icon);
        return icon;
    }();
    return handle;
}
