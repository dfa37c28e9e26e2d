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
        platform::Bitmap small, large;
        DrawAppIcon(small, 16);
        DrawAppIcon(large, 32);
        return platform::RegisterIconResource("QRXA", {&small, &large});
    }();
    return handle;
}
