#pragma once
// What every capture source offers the video capture window: a frame size,
// and the next frame on demand, as 32-bit pixels 0x00RRGGBB, rows from the
// top, one uint32_t per pixel (in memory on our little-endian targets: blue,
// green, red, 0, the layout of a 32-bit device-dependent bitmap). A source is
// closed by destroying it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/Result.h"

namespace platform::capture {

struct FrameSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// Sizes beyond these are refused by every parser before anything is
// allocated: no capture device of ours produces them, and a corrupt header
// must not make us reserve gigabytes.
inline constexpr int kMaxFrameSide = 16384;
inline constexpr int64_t kMaxFramePixels = int64_t{4096} * 4096;

// True when the size is positive and within the limits above.
bool IsAcceptableFrameSize(int64_t width, int64_t height);

// A picture of `width` x `height` pixels 0x00RRGGBB, row after row.
struct CaptureFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // Sets the size and makes room for the pixels (contents unspecified).
    void Resize(int w, int h);
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline constexpr uint32_t PackRgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
inline constexpr uint8_t RedOf(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
inline constexpr uint8_t GreenOf(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
inline constexpr uint8_t BlueOf(uint32_t p) { return static_cast<uint8_t>(p); }

// What a grab that did not fail found. A failed grab (the device failed or
// went away: stop asking) is the Result's reason, in the user's words.
enum class GrabOutcome {
    Frame,     // `frame` holds a new picture
    NotReady,  // no new picture in time; the previous one is still the latest
};
using GrabResult = Result<GrabOutcome>;

class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    // The size of the frames as negotiated at open time.
    virtual FrameSize Size() const = 0;
    // Fills `frame` with the next picture (in place, so its pixels keep
    // their allocation from grab to grab). Never blocks for long: a device
    // that has nothing within its short wait answers NotReady. After
    // NotReady `frame` is unchanged; after a failure its contents are
    // unspecified.
    virtual GrabResult Grab(CaptureFrame& frame) = 0;
};

// Told of a part of a recording that cannot be played and is passed over
// (a picture of a folder, a frame of a video): what it is ("<path>" or
// "<path>, frame 3") and why. Called at every skip, so a recording played
// round and round tells it every time; the caller says it once.
using SkipNotice = std::function<void(const std::string& part, const std::string& reason)>;

// The result of opening a source: the source, or the reason it failed.
using OpenResult = Result<std::unique_ptr<CaptureSource>>;

}  // namespace platform::capture
