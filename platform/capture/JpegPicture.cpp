#include "platform/capture/JpegPicture.h"

#include <jpeglib.h>
#include <cstdio>  // jpeglib.h needs FILE first

#include <csetjmp>
#include <string>

namespace platform::capture {

namespace {

// libjpeg's error manager with a way out: its errors jump back to the
// decode with their text instead of ending the process.
struct ErrorExit {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char text[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* exit = reinterpret_cast<ErrorExit*>(info->err);
    (*info->err->format_message)(info, exit->text);
    std::longjmp(exit->back, 1);
}

// Warnings (a picture cut short, say) are not printed; a picture with
// one still decodes.
void OnMessage(j_common_ptr) {}

// The decode itself, apart from anything with a destructor: a longjmp out
// of it skips no cleanup. Returns false with `exit.text` set on an error.
bool Decode(jpeg_decompress_struct& info, ErrorExit& exit, const uint8_t* bytes, size_t size, int width, int height,
            uint32_t* out, bool& wrongSize) {
    if (setjmp(exit.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (int(info.image_width) != width || int(info.image_height) != height) {
        wrongSize = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Straight into the frame: B G R and a fourth byte, a 0x??RRGGBB word.
    info.out_color_space = JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    // Chroma widened and turned into RGB in one pass: cheaper, and the
    // grid's cells average far more than the pixel it shifts.
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out + size_t(info.output_scanline) * size_t(width));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Result<void> DecodeJpeg(std::span<const uint8_t> bytes, int width, int height, CaptureFrame& frame) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return Failure{std::string("the camera sent a picture that is not JPEG")};
    }
    if (!IsAcceptableFrameSize(width, height))
        return Failure{std::string("the camera sent a picture of an unusable size")};
    frame.Resize(width, height);
    jpeg_decompress_struct info{};
    ErrorExit exit;
    info.err = jpeg_std_error(&exit.manager);
    exit.manager.error_exit = OnError;
    exit.manager.output_message = OnMessage;
    bool wrongSize = false;
    if (!Decode(info, exit, bytes.data(), bytes.size(), width, height, frame.pixels.data(), wrongSize)) {
        if (wrongSize) return Failure{std::string("the camera sent a JPEG picture of another size than agreed")};
        return Failure{std::string("the camera sent a JPEG picture that does not decode: ") + exit.text};
    }
    // The fourth byte is libjpeg's filler; the frame's top byte is zero.
    for (uint32_t& pixel : frame.pixels) pixel &= 0x00FFFFFF;
    return {};
}

}  // namespace platform::capture
