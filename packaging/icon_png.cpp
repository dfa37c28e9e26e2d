// Build-time tool: writes the program's icon "QRXA" as PNG files for the
// desktop's icon theme, one per size, as FOLDER/<n>x<n>/vevidadido.png.
//
//   vv_icon_png FOLDER SIZE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppIcon.h"
#include "packaging/PngFile.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 512) {
            std::fprintf(stderr, "vv_icon_png: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (dim + "x" + dim);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        platform::Bitmap picture;
        DrawAppIcon(picture, size);
        const std::string path = (folder / "vevidadido.png").string();
        if (!packaging::WritePng(picture, path)) {
            std::fprintf(stderr, "vv_icon_png: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
