/*
 * Shows one bitmap in a static control and draws it with whichever method ViewStyle points at.
 * Load copies a pulled bitmap into picture_, resizes the control if AutoSize is on and invalidates
 * it; the drawing follows later in Paint. The picture may be set before Setup, but sizing and
 * redrawing need the control that Setup creates.
 */
#include "window/qxImage.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Static.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/Stretch.h"
#include "platform/window/Geometry.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

using namespace platform;

TQXImage::TQXImage(HWND parent) : TQXWin(parent), picture_(std::make_unique<platform::Bitmap>()) {}

TQXImage::~TQXImage() = default;

void TQXImage::Setup() {
    RegisterStandardControls();
    SetControl(CreateWindowExA(0, kStaticClass, "", WS_CHILD | SS_NOTIFY, 0, 0, 0, 0, ParentWindow(), 0));
    TQXWin::Setup();
    ownPaint_ = true;
    // Catches up for a picture set earlier, when ApplyAutoSize had no control to size.
    ApplyAutoSize();
}

void TQXImage::Smooth(bool on) { stretchMode_ = on ? HALFTONE : COLORONCOLOR; }

void TQXImage::SetPictureHandle(HBITMAP bitmap) {
    if (bitmap) picture_->TakeOver(bitmap);
}

void TQXImage::Load(TData& data, uint16_t) {
    const platform::Bitmap* source = ReadBitmap(data, Bitmap, nullptr);
    if (!source) return;
    // Picture lends out picture_ itself, so the pulled bitmap can be this very object. Then there
    // is nothing to copy, but the resize and redraw still follow.
    if (source != picture_.get()) picture_->Assign(*source);
    ApplyAutoSize();
    if (Control()) InvalidateRect(Control(), nullptr, true);
}

void TQXImage::Refresh(TData&, uint16_t) {
    if (Control()) InvalidateRect(Control(), nullptr, true);
}

void TQXImage::Picture(TData& data, uint16_t) { MakeBitmap(picture_.get(), data); }

void TQXImage::ApplyAutoSize() {
    if (!AutoSize || picture_->Empty() || !Control()) return;
    SetWindowPos(Control(), 0, 0, 0, picture_->Width(), picture_->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TQXImage::HandleNotify(uint16_t code) {
    if (code == STN_CLICKED) FireNull(OnClick);
}

RECT TQXImage::Client() const {
    RECT r{};
    GetClientRect(Control(), &r);
    return r;
}

void TQXImage::Paint(HDC dc, const RECT& client) {
    if (picture_->Empty() || !ViewStyle) {
        FillSolidRect(dc, client, Color);
        return;
    }
    (this->*ViewStyle)(dc);
}

void TQXImage::Stretch(HDC dc) {
    SetStretchBltMode(dc, stretchMode_);
    StretchDrawBitmap(dc, *picture_, Client());
}

void TQXImage::Plain(HDC dc) {
    const RECT c = Client();
    const int32_t w = picture_->Width(), h = picture_->Height();
    DrawBitmap(dc, *picture_, 0, 0);
    // Right of the picture over the full height, then below it.
    if (c.right > w) FillSolidRect(dc, RECT{w, 0, c.right, c.bottom}, Color);
    // Stops at the picture's width because the right strip is already filled. A 100x50 picture in
    // a 150x80 client fills x 100 to 150 over the full height, then x 0 to 100 from y 50 to 80.
    if (c.bottom > h) FillSolidRect(dc, RECT{0, h, std::min(w, c.right), c.bottom}, Color);
}

void TQXImage::Fit(HDC dc) {
    RECT dest = Client();
    const int32_t W = dest.right, H = dest.bottom;
    // Relies on Paint calling a view style only for a non-empty picture, as the width is a
    // divisor.
    const double k = double(picture_->Height()) / double(picture_->Width());
    // A 200x100 picture in a 100x100 client has k = 0.5 and a scaled height of 50, so t is 25 and
    // the picture covers rows 25 to 75.
    if (H >= W * k) {
        // Relatively taller: bands above and below.
        const int32_t t = RoundToInt((H - W * k) / 2);
        FillSolidRect(dc, RECT{0, 0, W, t}, Color);
        FillSolidRect(dc, RECT{0, H - t, W, H}, Color);
        dest.top = t;
        dest.bottom = H - t;
    } else {
        const int32_t l = RoundToInt((W - H / k) / 2);
        FillSolidRect(dc, RECT{0, 0, l, H}, Color);
        FillSolidRect(dc, RECT{W - l, 0, W, H}, Color);
        dest.left = l;
        dest.right = W - l;
    }
    SetStretchBltMode(dc, stretchMode_);
    StretchDrawBitmap(dc, *picture_, dest);
}
