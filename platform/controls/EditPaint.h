#pragma once
// Drawing of a single-line edit box: background, text, the selection in
// the highlight colours and the caret, all read from an EditLook.

#include <cstddef>
#include <string_view>

#include "platform/controls/EditLayout.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

struct EditLook {
    RECT client{};
    std::string_view shown;  // the text as shown (placeholders for a password)
    HFONT font = nullptr;
    const EditGeometry* geometry = nullptr;
    int32_t origin = 0;  // client x of the text's start
    std::size_t selStart = 0, selEnd = 0;
    bool showSelection = false;  // focused (or ES_NOHIDESEL)
    bool showCaret = false;      // focused
    std::size_t caret = 0;
    bool enabled = true;
    COLORREF background = 0;
    COLORREF text = 0;
    bool transparent = false;
};

void PaintEdit(HDC dc, const EditLook& look);

// The caret's rectangle, one pixel wide, in client coordinates.
RECT EditCaretRect(const EditLook& look);

}  // namespace platform
