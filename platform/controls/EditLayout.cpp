/*
 * Computes the pixel layout of one line of text from a font and a client rectangle, with no window
 * involved. MeasureEdit builds the geometry that the other functions read. ScrollForCaret chooses
 * the scroll, EditTextOrigin turns it into the text's client x, and EditHitTest goes back from a
 * client x to a byte boundary.
 */
#include "platform/controls/EditLayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/gdi/Dc.h"
#include "platform/text/TextOut.h"

namespace platform {

EditGeometry MeasureEdit(HFONT font, std::string_view shown, RECT client) {
    EditGeometry g;
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    g.lineHeight = tm.tmHeight;
    // Glyph advances add up (no kerning), so each byte is measured once.
    std::array<int32_t, 256> width;
    // -1 marks a byte value not measured yet.
    width.fill(-1);
    g.bounds.reserve(shown.size() + 1);
    g.bounds.push_back(0);
    for (const char ch : shown) {
        int32_t& w = width[static_cast<unsigned char>(ch)];
        if (w < 0) {
            SIZE size{};
            GetTextExtentPoint32A(dc, std::string_view(&ch, 1), &size);
            w = size.cx;
        }
        g.bounds.push_back(g.bounds.back() + w);
    }
    DeleteDC(dc);
    // A line of 16 pixels starts one pixel down in a client 18 high, but at the top in one 17
    // high.
    const int32_t top = client.top + (Height(client) > g.lineHeight + 1 ? 1 : 0);
    g.format = RECT{client.left + kEditMargin, top, std::max(client.left + kEditMargin, client.right - kEditMargin),
                    std::min(client.bottom, top + g.lineHeight)};
    return g;
}

int32_t EditTextOrigin(const EditGeometry& g, EditAlign align, int32_t scroll) {
    if (!g.Fits()) return g.format.left - scroll;
    const int32_t spare = g.Room() - g.TextWidth();
    switch (align) {
    case EditAlign::Center: return g.format.left + spare / 2;
    case EditAlign::Right: return g.format.left + spare;
    default: return g.format.left;
    }
}

int32_t ScrollForCaret(const EditGeometry& g, std::size_t caret, int32_t scroll) {
    if (g.Fits()) return 0;
    const int32_t x = g.bounds[std::min(caret, g.bounds.size() - 1)];
    // The caret's pixel must show: at most Room() - 1 right of the start.
    const int32_t room = std::max(1, g.Room());
    // With room 50 and scroll 0, a caret at 80 gives scroll 31 and shows on pixel 49, the last
    // one.
    if (x < scroll) scroll = x;
    else if (x > scroll + room - 1) scroll = x - room + 1;
    // The upper bound pulls the scroll back after the text has become shorter.
    return std::clamp(scroll, 0, std::max(0, g.TextWidth() - room + 1));
}

std::size_t EditHitTest(const EditGeometry& g, int32_t origin, int32_t x) {
    std::size_t best = 0;
    // The strict comparison keeps the lower boundary on a tie.
    for (std::size_t i = 1; i < g.bounds.size(); ++i)
        if (std::abs(origin + g.bounds[i] - x) < std::abs(origin + g.bounds[best] - x)) best = i;
    return best;
}

}  // namespace platform
