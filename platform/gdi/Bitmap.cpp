#include "platform/gdi/Bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int32_t width, int32_t height, BitmapFormat format) { Reset(width, height, format); }

Bitmap::~Bitmap() {
    // The canvas goes first (it detaches itself), then every other DC still
    // pointing here loses its target.
    canvas_.reset();
    for (Bitmap** user : users_) *user = nullptr;
}

void Bitmap::Reset(int32_t width, int32_t height, BitmapFormat format) {
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.assign(std::size_t(width) * std::size_t(height), 0u);
}

void Bitmap::ConvertToDib24() {
    // Pixels never carry more than 24 bits, so only the format changes.
    format_ = BitmapFormat::Dib24;
}

void Bitmap::Assign(const Bitmap& source) {
    if (&source == this) return;
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    pixels_ = source.pixels_;
}

void Bitmap::TakeOver(Bitmap* other) {
    if (other == nullptr || other == this) return;
    width_ = other->width_;
    height_ = other->height_;
    format_ = other->format_;
    pixels_ = std::move(other->pixels_);
    other->width_ = other->height_ = 0;
    delete other;
}

void Bitmap::Fill(COLORREF color) { std::fill(pixels_.begin(), pixels_.end(), ToPixel(color)); }

void Bitmap::Attach(Bitmap** user) { users_.push_back(user); }

void Bitmap::Detach(Bitmap** user) { std::erase(users_, user); }

HBITMAP CreateCompatibleBitmap(HDC, int32_t width, int32_t height) {
    return new Bitmap(width, height, BitmapFormat::Device32);
}

}  // namespace platform
