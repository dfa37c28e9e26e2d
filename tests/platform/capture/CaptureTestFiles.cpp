/*
 * Builds the input files for the capture tests as byte strings and compares decoded colours with
 * those that went in. Frames become Y4M streams through the colour encoder here, or PPM pictures
 * directly, and WriteFile puts the bytes on disk.
 */
#include "CaptureTestFiles.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace capture_test {

using namespace platform::capture;

// Binary mode keeps the sample bytes unchanged. No folders are created, so the parent must exist.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CaptureFrame SolidFrame(int width, int height, uint32_t colour) {
    return MakeFrame(width, height, [colour](int, int) { return colour; });
}

namespace {

struct Ycc {
    uint8_t y, cb, cr;
};

// The clamp matters at the edges: full-range pure blue gives a Cb of about 255.5, which would
// round to 256 and wrap to 0.
uint8_t Round(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Forward BT.601: luma from weighted RGB, chroma as scaled differences.
Ycc Encode(uint32_t rgb, bool fullRange) {
    const double r = RedOf(rgb), g = GreenOf(rgb), b = BlueOf(rgb);
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    const double cb = (b - y) / 1.772;
    const double cr = (r - y) / 1.402;
    if (fullRange) {
        return {Round(y), Round(128 + cb), Round(128 + cr)};
    }
    // Limited range puts luma at 16 to 235, so white gives 16 + 219 = 235.
    return {Round(16 + y * 219 / 255), Round(128 + cb * 224 / 255), Round(128 + cr * 224 / 255)};
}

}  // namespace

std::string EncodeY4mPlanes(const CaptureFrame& frame, Subsampling sub, bool fullRange) {
    const int step = sub == Subsampling::S420 ? 2 : 1;
    std::string luma, cb, cr;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Ycc c = Encode(frame.At(x, y), fullRange);
            luma.push_back(static_cast<char>(c.y));
            // With 4:2:0 an odd width rounds up: width 3 keeps columns 0 and 2.
            if (x % step == 0 && y % step == 0) {
                cb.push_back(static_cast<char>(c.cb));
                cr.push_back(static_cast<char>(c.cr));
            }
        }
    }
    return luma + cb + cr;
}

std::string MakeY4m(std::string_view tags, const std::vector<CaptureFrame>& frames, Subsampling sub, bool fullRange,
                    std::string_view frameTags) {
    std::string out = "YUV4MPEG2" + std::string(tags) + "\n";
    for (const CaptureFrame& frame : frames) {
        out += "FRAME" + std::string(frameTags) + "\n";
        out += EncodeY4mPlanes(frame, sub, fullRange);
    }
    return out;
}

std::string MakePpm(const CaptureFrame& frame, int maxval) {
    std::string out = "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n" +
                      std::to_string(maxval) + "\n";
    for (uint32_t p : frame.pixels) {
        for (uint32_t channel : {RedOf(p), GreenOf(p), BlueOf(p)}) {
            // Adding 127 rounds to nearest: 128 at maxval 31 gives 4095 / 255 = 16, where plain
            // division gives 15.
            const uint32_t v = (channel * static_cast<uint32_t>(maxval) + 127) / 255;
            // Samples above 255 take two bytes, high byte first.
            if (maxval > 255) {
                out.push_back(static_cast<char>(v >> 8));
            }
            out.push_back(static_cast<char>(v & 0xFF));
        }
    }
    return out;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    // The int parameters keep the difference signed.
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(RedOf(a), RedOf(b)) && close(GreenOf(a), GreenOf(b)) && close(BlueOf(a), BlueOf(b));
}

std::string Hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", pixel);
    return text;
}

}  // namespace capture_test
