#pragma once
// Where the text of a single-line edit box lies: the formatting rectangle
// inside the client area, the x of every byte boundary, the horizontal
// scrolling that keeps the caret in view, and hit testing. Measured with
// the box's font; the texts measured are the ones shown (placeholder
// characters for a password).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

// Space between the client edge and the text, left and right.
inline constexpr int32_t kEditMargin = 2;

enum class EditAlign : uint8_t { Left, Center, Right };

struct EditGeometry {
    RECT format{};                // where text may show, client coordinates
    std::vector<int32_t> bounds;  // x of byte boundary i from the text's start; bounds[0] is 0
    int32_t lineHeight = 0;
    int32_t TextWidth() const { return bounds.empty() ? 0 : bounds.back(); }
    int32_t Room() const { return Width(format); }
    bool Fits() const { return TextWidth() <= Room(); }
};

EditGeometry MeasureEdit(HFONT font, std::string_view shown, RECT client);
// Client x of the text's start: placed by the alignment while the text
// fits, else the formatting rectangle's left less the scroll.
int32_t EditTextOrigin(const EditGeometry& g, EditAlign align, int32_t scroll);
// The scroll, changed as little as possible, that keeps the caret's
// boundary inside the formatting rectangle (0 while the text fits).
int32_t ScrollForCaret(const EditGeometry& g, std::size_t caret, int32_t scroll);
// The boundary nearest to client x.
std::size_t EditHitTest(const EditGeometry& g, int32_t origin, int32_t x);

}  // namespace platform
