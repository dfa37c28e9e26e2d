#pragma once
// The drawing objects that a device context selects: the common base with
// its delete rule, solid brushes, pens and the stock objects. Bitmaps
// (Bitmap.h) and fonts (platform/text/Font.h) derive from the same base, so
// DeleteObject frees any of them.

#include "platform/gdi/GdiTypes.h"

namespace platform {

class Dc;

class GdiObject {
public:
    virtual ~GdiObject() = default;
    GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // Stock objects belong to the drawing layer; DeleteObject leaves them.
    bool IsStock() const { return stock_; }
    void MarkStock() { stock_ = true; }

    // SelectObject of an object of any kind: selects this object into `dc`
    // by its own kind's rule and returns what was selected before; null for
    // an object no DC selects.
    virtual GdiObject* SelectInto(Dc* dc);

private:
    bool stock_ = false;
};

using HGDIOBJ = GdiObject*;

// Frees an object made by a Create... function (or LoadBitmapA). Null and
// stock objects are refused with false. A bitmap still selected into device
// contexts is detached from them; they draw nothing afterwards.
bool DeleteObject(HGDIOBJ object);

// A brush paints areas in one colour, or nothing at all (the null brush).
class Brush : public GdiObject {
public:
    explicit Brush(COLORREF color, bool hollow = false) : color_(color), hollow_(hollow) {}
    COLORREF Color() const { return color_; }
    bool IsHollow() const { return hollow_; }
    GdiObject* SelectInto(Dc* dc) override;

private:
    COLORREF color_;
    bool hollow_;
};
using HBRUSH = Brush*;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// A pen draws lines and outlines; every style other than PS_NULL draws solid.
class Pen : public GdiObject {
public:
    Pen(int style, int width, COLORREF color) : style_(style), width_(width < 1 ? 1 : width), color_(color) {}
    int Style() const { return style_; }
    int PenWidth() const { return width_; }
    COLORREF Color() const { return color_; }
    GdiObject* SelectInto(Dc* dc) override;

private:
    int style_;
    int width_;
    COLORREF color_;
};
using HPEN = Pen*;

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);

// Stock object indices, with the Windows values.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

// The stock object of that index, or null for an index without one.
HGDIOBJ GetStockObject(int index);
// Typed forms of GetStockObject for the brush and pen indices.
HBRUSH GetStockBrush(int index);
HPEN GetStockPen(int index);
// A stock brush of a system colour (platform/gdi/SysColors.h), never
// deleted; null for an index without one.
HBRUSH GetSysColorBrush(int index);

}  // namespace platform
