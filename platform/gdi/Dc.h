#pragma once
// platform/gdi — drawing into bitmaps: device contexts, brushes, pens, lines,
// fills, copies.
//
// Device contexts: where drawing goes. A DC draws into one bitmap (its
// target) and carries the drawing state of Windows DCs: stretch mode, text
// and background colours, background mode, the selected brush, pen and
// font, and the pen position.
//
// Two kinds exist. A memory DC (CreateCompatibleDC, a bitmap's Canvas) draws
// into the bitmap selected into it, logical (0,0) at the bitmap's top-left,
// clipped to the bitmap. A surface DC (CreateSurfaceDC) draws into a part of
// a larger bitmap: logical (0,0) lands on `origin`, and drawing is clipped
// to `clip` in target coordinates. The window system builds the window and
// screen DCs (GetDC, GetWindowDC) as surface DCs over its composed screen.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

class Font;
using HFONT = Font*;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

class Dc {
public:
    // A DC drawing into `target` (which may be null: it then draws nothing).
    // Without a clip it draws anywhere on the target.
    explicit Dc(Bitmap* target);
    Dc(Bitmap* target, POINT origin, RECT clip);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    Bitmap* Target() const { return target_; }
    // The target for drawing into: the DC remembers that it drew, so that
    // releasing a window DC only puts back the windows above what was drawn
    // over (a DC that was only read from changed nothing on the screen).
    Bitmap* DrawTarget() {
        drawn_ = true;
        return target_;
    }
    bool Drawn() const { return drawn_; }
    // Replaces the target (SelectObject of a bitmap); returns the old one.
    Bitmap* Select(Bitmap* target);
    // Where logical (0,0) lies on the target.
    POINT Origin() const { return POINT{origin_.x + viewport_.x, origin_.y + viewport_.y}; }
    // The target rectangle drawing may touch: the target's bounds, cut to
    // the surface clip and to any clip rectangle added since. Empty when
    // there is no target.
    RECT DeviceClip() const;
    // Logical coordinates to target coordinates and back.
    POINT ToDevice(POINT p) const { return POINT{p.x + Origin().x, p.y + Origin().y}; }
    RECT ToDevice(const RECT& r) const { return Offset(r, Origin().x, Origin().y); }
    POINT ToLogical(POINT p) const { return POINT{p.x - Origin().x, p.y - Origin().y}; }

    // Moves logical (0,0) by a further offset (SetViewportOrgEx).
    POINT SetViewport(POINT viewport);
    // Cuts drawing down to a logical rectangle (IntersectClipRect).
    void IntersectClip(const RECT& logical);
    // Forgets the rectangles added with IntersectClip.
    void ResetClip() { hasUserClip_ = false; }
    // The added clip in target coordinates, to put back after a temporary
    // cut (nothing: no clip added).
    std::optional<RECT> UserClip() const { return hasUserClip_ ? std::optional<RECT>(userClip_) : std::nullopt; }
    void SetUserClip(std::optional<RECT> clip) {
        hasUserClip_ = clip.has_value();
        userClip_ = clip.value_or(RECT{});
    }

    // SaveDC and RestoreDC: the drawing state, origin and added clip.
    int Save();
    bool Restore(int level);

    // Drawing state, with the defaults of a fresh Windows DC.
    int stretchMode = BLACKONWHITE;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    HBRUSH brush = nullptr;  // null: the white stock brush
    HPEN pen = nullptr;      // null: the black stock pen
    HFONT font = nullptr;    // null: the default GUI font
    POINT penPos{};          // logical
    unsigned textAlign = 0;  // TA_* flags

    // Device contexts owned by something else (a bitmap's canvas) refuse
    // DeleteDC.
    bool ownedElsewhere = false;

private:
    struct Saved;
    std::vector<Saved> saved_;
    Bitmap* target_ = nullptr;
    POINT origin_{};
    POINT viewport_{};
    bool hasSurfaceClip_ = false;
    RECT surfaceClip_{};
    bool hasUserClip_ = false;
    RECT userClip_{};  // device coordinates
    bool drawn_ = false;
};

// A memory DC with no bitmap selected; select one to draw. `like` is only a
// hint, as every DC here is compatible with every other.
HDC CreateCompatibleDC(HDC like);
// A memory DC with `target` selected.
HDC CreateBitmapDC(Bitmap* target);
// A DC over part of `target`: logical (0,0) maps to `origin` on the target,
// drawing is clipped to `clip` (target coordinates, further cut to the
// target's bounds).
HDC CreateSurfaceDC(Bitmap* target, POINT origin, RECT clip);
// Frees a DC made by one of the functions above. Null, and a bitmap's own
// canvas, are refused with false.
bool DeleteDC(HDC dc);

// Selecting objects; each returns the object selected before (for bitmaps,
// the previous target). Fonts select with platform/text/Font.h.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
bool SetViewportOrgEx(HDC dc, int32_t x, int32_t y, POINT* previous);
int IntersectClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Pushes the DC's state and answers its level (0 on failure); RestoreDC
// with that level (or -1 for the last one) brings it back.
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int level);

// Device capabilities.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// LOGPIXELSX and LOGPIXELSY are 96; HORZRES and VERTRES the target's size;
// BITSPIXEL 32 (24 for a DC drawing into a 24-bit picture); PLANES 1.
int GetDeviceCaps(HDC dc, int index);
// Dots per inch of the screen along the vertical axis, as GetDeviceCaps
// reports it for a screen DC (LOGPIXELSY).
int ScreenLogPixelsY();

// The bitmap's own device context with the picture selected; created on
// first use and freed with the bitmap (never pass it to DeleteDC).
HDC CanvasOf(Bitmap& bitmap);

}  // namespace platform
