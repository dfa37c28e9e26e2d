/*
 * Implements device contexts and the Windows-style functions around them, many of which check for
 * a null DC and then swap one field, returning the old value. A DC registers the address of its
 * target pointer with the bitmap it draws into, and a bitmap being destroyed clears that pointer,
 * so every change of target has to go through Select. Drawing code asks DeviceClip which pixels it
 * may touch, while Save and Restore keep a stack of state snapshots.
 */
#include "platform/gdi/Dc.h"

#include "platform/gdi/ScreenCaps.h"

namespace platform {

// One level of the SaveDC stack. The target, the surface origin and the surface clip are not part
// of it, so restoring leaves them as they are.
struct Dc::Saved {
    int stretchMode;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    POINT penPos;
    unsigned textAlign;
    POINT viewport;
    std::optional<RECT> userClip;
};

Dc::Dc(Bitmap* target) { Select(target); }

Dc::Dc(Bitmap* target, POINT origin, RECT clip) : origin_(origin), hasSurfaceClip_(true), surfaceClip_(clip) {
    Select(target);
}

Dc::~Dc() {
    // Without this the bitmap would later write null through a pointer into a freed DC.
    if (target_ != nullptr) target_->Detach(&target_);
}

Bitmap* Dc::Select(Bitmap* target) {
    Bitmap* previous = target_;
    if (previous != nullptr) previous->Detach(&target_);
    target_ = target;
    if (target_ != nullptr) target_->Attach(&target_);
    return previous;
}

RECT Dc::DeviceClip() const {
    if (target_ == nullptr) return RECT{};
    RECT clip = target_->Bounds();
    if (hasSurfaceClip_) clip = Intersect(clip, surfaceClip_);
    if (hasUserClip_) clip = Intersect(clip, userClip_);
    return clip;
}

POINT Dc::SetViewport(POINT viewport) {
    const POINT previous = viewport_;
    viewport_ = viewport;
    return previous;
}

void Dc::IntersectClip(const RECT& logical) {
    // The rectangle is converted at once, so a later SetViewport moves the drawing but not the
    // clip already set.
    const RECT device = ToDevice(logical);
    userClip_ = hasUserClip_ ? Intersect(userClip_, device) : device;
    hasUserClip_ = true;
}

int Dc::Save() {
    saved_.push_back(
        Saved{stretchMode, textColor, bkColor, bkMode, brush, pen, font, penPos, textAlign, viewport_, UserClip()});
    return int(saved_.size());
}

bool Dc::Restore(int level) {
    // Levels count from 1, and negative ones count back from the newest: with three saved states,
    // -1 becomes 3 and -3 becomes 1. Level 0 is refused below.
    if (level < 0) level = int(saved_.size()) + 1 + level;
    if (level < 1 || level > int(saved_.size())) return false;
    // Copied out first, because the resize destroys this entry along with every newer one.
    const Saved s = saved_[std::size_t(level - 1)];
    saved_.resize(std::size_t(level - 1));
    stretchMode = s.stretchMode;
    textColor = s.textColor;
    bkColor = s.bkColor;
    bkMode = s.bkMode;
    brush = s.brush;
    pen = s.pen;
    font = s.font;
    penPos = s.penPos;
    textAlign = s.textAlign;
    viewport_ = s.viewport;
    SetUserClip(s.userClip);
    return true;
}

HDC CreateCompatibleDC(HDC) { return new Dc(nullptr); }

HDC CreateBitmapDC(Bitmap* target) { return new Dc(target); }

HDC CreateSurfaceDC(Bitmap* target, POINT origin, RECT clip) { return new Dc(target, origin, clip); }

bool DeleteDC(HDC dc) {
    // A canvas is deleted by the bitmap that holds it, so freeing it here would delete it twice.
    if (dc == nullptr || dc->ownedElsewhere) return false;
    delete dc;
    return true;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    // A canvas must stay on its own bitmap, so selecting another one is refused with null.
    if (dc == nullptr || dc->ownedElsewhere) return nullptr;
    return dc->Select(bitmap);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    if (dc == nullptr) return nullptr;
    // A null field stands for the stock brush, so callers get a real object they can select again
    // later.
    HBRUSH previous = dc->brush ? dc->brush : GetStockBrush(WHITE_BRUSH);
    dc->brush = brush;
    return previous;
}

HPEN SelectObject(HDC dc, HPEN pen) {
    if (dc == nullptr) return nullptr;
    HPEN previous = dc->pen ? dc->pen : GetStockPen(BLACK_PEN);
    dc->pen = pen;
    return previous;
}

// The virtual call finds the kind of object, and each override below passes its typed pointer to
// the matching overload. Kinds without an override answer null and change nothing.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return object ? object->SelectInto(dc) : nullptr; }

GdiObject* GdiObject::SelectInto(Dc*) { return nullptr; }
GdiObject* Bitmap::SelectInto(Dc* dc) { return SelectObject(dc, this); }
GdiObject* Brush::SelectInto(Dc* dc) { return SelectObject(dc, this); }
GdiObject* Pen::SelectInto(Dc* dc) { return SelectObject(dc, this); }

int SetStretchBltMode(HDC dc, int mode) {
    if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = dc->stretchMode;
    dc->stretchMode = mode;
    return previous;
}

int GetStretchBltMode(HDC dc) { return dc ? dc->stretchMode : 0; }

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

COLORREF GetTextColor(HDC dc) { return dc ? dc->textColor : CLR_INVALID; }

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}

COLORREF GetBkColor(HDC dc) { return dc ? dc->bkColor : CLR_INVALID; }

int SetBkMode(HDC dc, int mode) {
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) { return dc ? dc->bkMode : 0; }

bool SetViewportOrgEx(HDC dc, int32_t x, int32_t y, POINT* previous) {
    if (dc == nullptr) return false;
    const POINT old = dc->SetViewport(POINT{x, y});
    if (previous != nullptr) *previous = old;
    return true;
}

// Answers SIMPLEREGION (2) or NULLREGION (1), as Windows does.
int IntersectClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (dc == nullptr) return 0;
    dc->IntersectClip(RECT{left, top, right, bottom});
    // The answer depends on the whole clip, target and surface bounds included, so a DC without a
    // bitmap gives 1.
    return IsRectEmpty(dc->DeviceClip()) ? 1 : 2;
}

int SaveDC(HDC dc) { return dc ? dc->Save() : 0; }

bool RestoreDC(HDC dc, int level) { return dc != nullptr && dc->Restore(level); }

int GetDeviceCaps(HDC dc, int index) {
    const Bitmap* target = dc ? dc->Target() : nullptr;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return DotsPerInch();
    case HORZRES: return target ? target->Width() : 0;
    case VERTRES: return target ? target->Height() : 0;
    case BITSPIXEL: return target && target->Format() == BitmapFormat::Dib24 ? 24 : 32;
    case PLANES: return 1;
    default: return 0;
    }
}

int ScreenLogPixelsY() {
    HDC screen = CreateCompatibleDC(nullptr);
    // The resolution does not depend on a target, so a DC without a bitmap is enough.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    return dpi;
}

HDC CanvasOf(Bitmap& bitmap) {
    if (!bitmap.canvas_) {
        // The deleter is supplied here, where Dc is a complete type; Bitmap.h only declares it.
        bitmap.canvas_ = {new Dc(&bitmap), [](Dc* dc) { delete dc; }};
        bitmap.canvas_->ownedElsewhere = true;
    }
    return bitmap.canvas_.get();
}

}  // namespace platform
