#pragma once
// A static control that shows one bitmap, owned by the element: stretched
// over the control, fitted with bands of the background colour, or drawn
// unscaled. Load copies a bitmap in; Picture lends the element's own bitmap
// (not a copy) to whoever pulls it, so a consumer that draws into it changes
// what the element shows at its next redraw.

#include <memory>

#include "platform/gdi/Bitmap.h"
#include "window/Win.h"

class TQXImage : public TQXWin {
public:
    // Creates the element with an empty picture; the control comes in Setup.
    explicit TQXImage(platform::HWND parent);
    ~TQXImage() override;

    // input points
    void Load(TData& data, uint16_t index);
    void Refresh(TData& data, uint16_t index);
    // value point
    void Picture(TData& data, uint16_t index);
    // data point: where Load pulls its bitmap from
    TLink Bitmap;
    // output point
    TLink OnClick;

    // How a non-empty picture is drawn: one of Stretch, Fit, Plain.
    using TViewStyle = void (TQXImage::*)(platform::HDC dc);
    TViewStyle ViewStyle = nullptr;
    void Stretch(platform::HDC dc);
    void Fit(platform::HDC dc);
    void Plain(platform::HDC dc);

    // properties
    bool AutoSize = false;
    // operations applied before Setup
    // HALFTONE when smooth (this system counts as the NT family), else
    // COLORONCOLOR.
    void Smooth(bool on);
    // A non-zero bitmap becomes the picture (the element takes it over and
    // frees it with itself); null is ignored.
    void SetPictureHandle(platform::HBITMAP bitmap);

    platform::Bitmap& PictureBitmap() { return *picture_; }
    int StretchMode() const { return stretchMode_; }

    void Setup() override;  // 10

protected:
    void HandleNotify(uint16_t code) override;
    void Paint(platform::HDC dc, const platform::RECT& client) override;

private:
    void ApplyAutoSize();
    platform::RECT Client() const;

    std::unique_ptr<platform::Bitmap> picture_;
    int stretchMode_ = 0;
};
