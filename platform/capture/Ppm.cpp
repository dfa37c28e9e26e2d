/*
 * Reads a binary PPM picture (P6) from memory into packed pixels. ParsePpmHeader walks the text
 * header with HeaderReader, then checks the size and that the whole raster is present. DecodePpm
 * depends on those checks, since its loop reads samples without testing for the end. Bytes after
 * the raster are ignored.
 */
#include "platform/capture/Ppm.h"

namespace platform::capture {

namespace {

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Walks the header, which is text, one token at a time.
class HeaderReader {
public:
    explicit HeaderReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }

    // Skips whitespace and comments; a comment runs to the next CR or LF.
    void SkipSeparators() {
        // Each turn moves on or returns. SkipComment stops at the line end, which the next turn
        // skips as whitespace.
        while (pos_ < bytes_.size()) {
            if (IsSpace(bytes_[pos_])) {
                ++pos_;
            } else if (bytes_[pos_] == '#') {
                SkipComment();
            } else {
                return;
            }
        }
    }

    void SkipComment() {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r') {
            ++pos_;
        }
    }

    // Reads a decimal number of at most `limit`; false when there is none or
    // it is larger (no overflow: digits stop counting once past the limit).
    bool Number(int64_t limit, int64_t& value) {
        if (pos_ >= bytes_.size() || !IsDigit(bytes_[pos_])) {
            return false;
        }
        value = 0;
        while (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
            // With limit 65535, "655360" reaches 65536 after five digits; the last digit is passed
            // over but not counted, and the result is false. The position still ends up behind the
            // whole number.
            if (value <= limit) {
                value = value * 10 + (bytes_[pos_] - '0');
            }
            ++pos_;
        }
        return value <= limit;
    }

    // The single whitespace character that ends the header. A comment may
    // stand before it.
    bool EndOfHeader() {
        if (pos_ < bytes_.size() && bytes_[pos_] == '#') {
            SkipComment();
        }
        if (pos_ >= bytes_.size() || !IsSpace(bytes_[pos_])) {
            return false;
        }
        // Exactly one character is consumed: the next byte belongs to the raster, even if its
        // value happens to be that of a space or newline.
        ++pos_;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Scales a sample of 0..maxval to 0..255, rounding to nearest.
uint32_t Scale(uint32_t sample, uint32_t maxval) {
    // Samples above the maxval are clamped, so the result always fits a byte.
    if (sample >= maxval) {
        return 255;
    }
    // Adding half the divisor rounds: sample 512 of 1023 gives (130560 + 511) / 1023 = 128, where
    // plain division gives 127. The largest product, about 65535 * 255, fits 32 bits.
    return (sample * 255 + maxval / 2) / maxval;
}

}  // namespace

Result<PpmHeader> ParsePpmHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        return Failure{"not a binary PPM picture (no \"P6\" signature)"};
    }
    HeaderReader reader(bytes.subspan(2));
    int64_t width = 0, height = 0, maxval = 0;
    // A generous limit, so a size such as 100000000 is reported as out of range rather than as a
    // malformed header.
    const int64_t tooBig = int64_t{1} << 32;
    reader.SkipSeparators();
    const bool hasWidth = reader.Number(tooBig, width);
    reader.SkipSeparators();
    const bool hasHeight = hasWidth && reader.Number(tooBig, height);
    reader.SkipSeparators();
    if (!hasHeight || !reader.Number(65535, maxval) || maxval == 0) {
        return Failure{"malformed PPM header (width, height and a maxval of 1..65535 expected)"};
    }
    if (!reader.EndOfHeader()) {
        return Failure{"malformed PPM header (no whitespace after the maxval)"};
    }
    // Must come before the casts to int and the product below, which count on a bounded size.
    if (!IsAcceptableFrameSize(width, height)) {
        return Failure{"PPM picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range"};
    }
    PpmHeader header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.maxval = static_cast<int>(maxval);
    // The reader started after the two signature bytes, so its position is short by 2.
    header.rasterOffset = 2 + reader.Position();
    // Three samples a pixel, of two bytes each above maxval 255: 640x480 takes 921600 bytes at 255
    // and 1843200 at 65535.
    header.rasterBytes = static_cast<size_t>(width * height) * 3 * (maxval > 255 ? 2 : 1);
    // The header was read from within `bytes`, so the offset cannot exceed the size and the
    // subtraction does not wrap.
    if (bytes.size() - header.rasterOffset < header.rasterBytes) {
        return Failure{"PPM picture is truncated"};
    }
    return header;
}

Result<void> DecodePpm(std::span<const uint8_t> bytes, CaptureFrame& frame) {
    const Result<PpmHeader> parsed = ParsePpmHeader(bytes);
    if (!parsed) return Failure{parsed.Error()};
    const PpmHeader& header = *parsed;
    frame.Resize(header.width, header.height);
    const uint8_t* in = bytes.data() + header.rasterOffset;
    const uint32_t maxval = static_cast<uint32_t>(header.maxval);
    const bool wide = maxval > 255;
    for (uint32_t& pixel : frame.pixels) {
        uint32_t rgb[3];
        for (uint32_t& channel : rgb) {
            // Wide samples have the high byte first: bytes 1 and 2 make 258.
            const uint32_t sample = wide ? (uint32_t{in[0]} << 8) | in[1] : in[0];
            in += wide ? 2 : 1;
            // At maxval 255 a sample already has the output range, so the division is skipped.
            channel = maxval == 255 ? sample : Scale(sample, maxval);
        }
        pixel = PackRgb(rgb[0], rgb[1], rgb[2]);
    }
    return {};
}

}  // namespace platform::capture
