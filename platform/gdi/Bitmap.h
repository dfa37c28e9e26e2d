#pragma once
// The bitmap object: a picture of width × height pixels held in memory,
// either a 32-bit device-dependent bitmap compatible with the screen or a
// 24-bit device-independent one. Both keep the same 0x00RRGGBB words (a
// 24-bit picture simply never carries more than 24 bits per pixel), so every
// drawing routine handles both alike; the format is what callers ask about.
//
// Besides the raw pixels, the object offers what the bitmap and image
// elements use: conversion to 24 bits, an independent copy of another
// bitmap, and taking over another bitmap. Its own device context to draw
// into is CanvasOf (platform/gdi/Dc.h); drawing it onto another device
// context is DrawBitmap (Blit.h) and StretchDrawBitmap (Stretch.h).

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

class Dc;
using HDC = Dc*;

enum class BitmapFormat : uint8_t {
    Device32,  // compatible with the screen
    Dib24,     // device-independent, 24 bits per pixel
};

class Bitmap : public GdiObject {
public:
    // An empty bitmap: the object exists, it holds no picture.
    Bitmap();
    // A black picture of that size; a width or height of 0 (or less) gives
    // an empty bitmap.
    Bitmap(int32_t width, int32_t height, BitmapFormat format = BitmapFormat::Device32);
    ~Bitmap() override;
    GdiObject* SelectInto(Dc* dc) override;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    BitmapFormat Format() const { return format_; }
    RECT Bounds() const { return RECT{0, 0, width_, height_}; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // A new black picture of that size and format; device contexts that
    // draw into this bitmap stay attached and see the new picture.
    void Reset(int32_t width, int32_t height, BitmapFormat format = BitmapFormat::Device32);
    // Converts the picture to a 24-bit device-independent one; the pixels
    // keep their colours.
    void ConvertToDib24();
    // Makes this picture an independent copy of `source` (size, format,
    // pixels).
    void Assign(const Bitmap& source);
    // Takes the picture of `other` and deletes that object, as a bitmap
    // takes over a GDI bitmap handle. Null or this object itself is ignored.
    void TakeOver(Bitmap* other);
    // Every pixel set to one colour.
    void Fill(COLORREF color);

    // Raw pixels, 0x00RRGGBB, rows top to bottom without padding.
    uint32_t* Row(int32_t y) {
        assert(y >= 0 && y < height_);
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    const uint32_t* Row(int32_t y) const {
        assert(y >= 0 && y < height_);
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    uint32_t* Bits() { return pixels_.data(); }
    const uint32_t* Bits() const { return pixels_.data(); }
    // One pixel as a COLORREF; the point must lie inside.
    COLORREF PixelAt(int32_t x, int32_t y) const { return FromPixel(Row(y)[x]); }
    void SetPixelAt(int32_t x, int32_t y, COLORREF color) { Row(y)[x] = ToPixel(color); }

private:
    friend class Dc;
    friend HDC CanvasOf(Bitmap& bitmap);
    // A device context drawing into this bitmap hands in its target
    // pointer, which the bitmap clears when it goes.
    void Attach(Bitmap** user);
    void Detach(Bitmap** user);

    int32_t width_ = 0;
    int32_t height_ = 0;
    BitmapFormat format_ = BitmapFormat::Device32;
    std::vector<uint32_t> pixels_;
    // The bitmap's own device context (CanvasOf), made and deleted by the
    // DC unit.
    std::unique_ptr<Dc, void (*)(Dc*)> canvas_{nullptr, nullptr};
    std::vector<Bitmap**> users_;  // the targets of the DCs drawing into it
};

using HBITMAP = Bitmap*;

// A new screen-compatible 32-bit bitmap of that size (the DC only names the
// screen; any DC or null gives the same). The caller frees it with
// DeleteObject.
HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height);

}  // namespace platform
