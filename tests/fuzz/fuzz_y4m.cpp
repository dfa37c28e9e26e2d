// libFuzzer target for the YUV4MPEG2 parsers of the file capture source: any
// byte string is a stream. The stream header is parsed, then frame after
// frame as long as a frame header and a whole frame of samples follow; each
// frame is converted to pixels. The same bytes are then played by the file
// source itself, from a file in memory, for a few grabs past the end so that
// the loop back to the first frame runs too. Built by scripts/fuzz.sh,
// outside the default build.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/capture/Y4m.h"
#include "platform/capture/Y4mFileSource.h"

using namespace platform::capture;

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// Pixels are 0x00RRGGBB: the top byte stays zero.
void CheckFrame(const CaptureFrame& frame, int width, int height) {
    Check(frame.width == width && frame.height == height, "the frame has the header's size");
    Check(frame.pixels.size() == std::size_t(width) * std::size_t(height), "one pixel per cell");
    for (uint32_t p : frame.pixels) Check((p >> 24) == 0, "pixels are 0x00RRGGBB");
}

// Returns how many frames the stream holds one after another.
int ParseFrames(std::span<const uint8_t> bytes) {
    const platform::Result<Y4mHeader> outcome = ParseY4mHeader(bytes);
    if (!outcome.Ok()) {
        Check(!outcome.Error().empty(), "a refused header says why");
        return 0;
    }
    const Y4mHeader& header = *outcome;
    Check(IsAcceptableFrameSize(header.width, header.height), "the size is within the limits");
    Check(header.length > 0 && header.length <= bytes.size(), "the header lies within the bytes");
    std::size_t pos = header.length;
    int frames = 0;
    CaptureFrame frame;
    while (pos < bytes.size()) {
        const platform::Result<std::size_t> frameHeader = ParseY4mFrameHeader(bytes.subspan(pos));
        if (!frameHeader.Ok()) break;
        const std::size_t length = *frameHeader;
        Check(length > 0 && length <= bytes.size() - pos, "the frame header lies within the bytes");
        pos += length;
        if (bytes.size() - pos < header.FrameBytes()) break;
        ConvertY4mFrame(header, bytes.subspan(pos, header.FrameBytes()), frame);
        CheckFrame(frame, header.width, header.height);
        pos += header.FrameBytes();
        ++frames;
    }
    return frames;
}

// The file source over the same bytes, from a file that lives in memory.
void PlayFile(std::span<const uint8_t> bytes, int frames) {
    const int fd = ::memfd_create("fuzz.y4m", MFD_CLOEXEC);
    Check(fd >= 0, "memfd_create");
    Check(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write the stream");
    OpenResult opened = Y4mFileSource::Open("/proc/self/fd/" + std::to_string(fd));
    if (opened) {
        Check(frames > 0, "the source opens only a stream with a whole first frame");
        const FrameSize size = opened.Value()->Size();
        CaptureFrame frame;
        for (int grab = 0; grab < frames + 2; ++grab) {
            const GrabResult status = opened.Value()->Grab(frame);
            if (!status) break;
            if (status == GrabOutcome::Frame) CheckFrame(frame, size.width, size.height);
        }
    } else {
        Check(!opened.Error().empty(), "a refused file says why");
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const int frames = ParseFrames(bytes);
    const platform::Result<std::size_t> outcome = ParseY4mFrameHeader(bytes);
    if (outcome.Ok()) Check(*outcome <= size, "a frame header lies within the bytes");
    PlayFile(bytes, frames);
    return 0;
}
