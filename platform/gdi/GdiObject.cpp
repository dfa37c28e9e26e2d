/*
 * Creates, hands out and deletes brushes and pens under two ownership rules. Objects from the
 * Create functions belong to the caller, who frees them with DeleteObject. Stock objects and
 * system colour brushes are built on first request, stay in static arrays and are handed out as
 * plain pointers; their stock mark makes DeleteObject refuse them.
 */
#include "platform/gdi/GdiObject.h"

#include <array>
#include <memory>

#include "platform/gdi/SysColors.h"

namespace platform {

bool DeleteObject(HGDIOBJ object) {
    if (object == nullptr || object->IsStock()) return false;
    // The virtual destructor lets this free an object of a derived kind through the base pointer.
    delete object;
    return true;
}

// ResolveColor runs once, at creation, and the brush stores its result.
HBRUSH CreateSolidBrush(COLORREF color) { return new Brush(ResolveColor(color)); }

HPEN CreatePen(int style, int width, COLORREF color) { return new Pen(style, width, ResolveColor(color)); }

namespace {

// The stock objects, made on first use and kept for the life of the process.
std::unique_ptr<GdiObject> MakeStock(int index) {
    std::unique_ptr<GdiObject> object;
    switch (index) {
    case WHITE_BRUSH: object = std::make_unique<Brush>(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: object = std::make_unique<Brush>(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: object = std::make_unique<Brush>(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: object = std::make_unique<Brush>(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: object = std::make_unique<Brush>(RGB(0, 0, 0)); break;
    // The second argument makes the brush hollow, so its black is not painted by FillRect or
    // Rectangle.
    case NULL_BRUSH: object = std::make_unique<Brush>(RGB(0, 0, 0), true); break;
    case WHITE_PEN: object = std::make_unique<Pen>(PS_SOLID, 1, RGB(255, 255, 255)); break;
    case BLACK_PEN: object = std::make_unique<Pen>(PS_SOLID, 1, RGB(0, 0, 0)); break;
    case NULL_PEN: object = std::make_unique<Pen>(PS_NULL, 1, RGB(0, 0, 0)); break;
    // Returns before MarkStock, which would otherwise be called through a null pointer.
    default: return nullptr;
    }
    object->MarkStock();
    return object;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    // NULL_PEN is the highest index, so the array has nine slots, 0 to 8.
    static std::array<std::unique_ptr<GdiObject>, NULL_PEN + 1> stock;
    if (index < 0 || index > NULL_PEN) return nullptr;
    auto& slot = stock[std::size_t(index)];
    if (!slot) slot = MakeStock(index);
    return slot.get();
}

// The cast gives null when the index names a pen or nothing, as with BLACK_PEN.
HBRUSH GetStockBrush(int index) { return dynamic_cast<Brush*>(GetStockObject(index)); }

HPEN GetStockPen(int index) { return dynamic_cast<Pen*>(GetStockObject(index)); }

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= kSysColorCount) return nullptr;
    static std::array<std::unique_ptr<Brush>, kSysColorCount> brushes;
    auto& slot = brushes[std::size_t(index)];
    if (!slot) {
        // The brush keeps the colour read on the first request for its index.
        slot = std::make_unique<Brush>(GetSysColor(index));
        slot->MarkStock();
    }
    return slot.get();
}

}  // namespace platform
