/*
 * Text is cut into lines with '&' prefixes resolved, wrapped if asked, then either measured into
 * the rectangle or drawn line by line. One Measure object supplies the widths for wrapping,
 * DT_CALCRECT, alignment and tab positions, so a measured layout agrees with the drawn one. It
 * reads the font metrics when constructed but asks the DC for each text extent, so the same font
 * must stay selected for the whole call.
 */
#include "platform/text/DrawText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/TextOut.h"

namespace platform {

namespace {

// One line to draw: its bytes, and the byte to underline (npos: none).
struct Line {
    std::string text;
    std::size_t mnemonic = std::string::npos;
};

// Measures a line, expanding tabs to the next stop when asked.
class Measure {
public:
    Measure(HDC dc, unsigned format) : dc_(dc), tabs_(format & DT_EXPANDTABS) {
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        height_ = tm.tmHeight;
        // At least 1, because Width divides by the tab stop.
        tabStop_ = std::max(1, 8 * tm.tmAveCharWidth);
    }
    int32_t Height() const { return height_; }
    // The x of byte `end` of the line, starting from 0.
    int32_t Width(std::string_view s, std::size_t end = std::string::npos) const {
        end = std::min(end, s.size());
        int32_t x = 0;
        std::size_t start = 0;
        // The loop runs on to i == end so that the last run, which no tab closes, is measured too.
        for (std::size_t i = 0; i <= end; ++i) {
            if (i < end && !(tabs_ && s[i] == '\t')) continue;
            x += Run(s.substr(start, i - start));
            // Moves strictly past the current position: with stops every 40 pixels, x = 39 goes to
            // 40 and x = 40 goes to 80.
            if (i < end) x = (x / tabStop_ + 1) * tabStop_;
            start = i + 1;
        }
        return x;
    }
    bool ExpandsTabs() const { return tabs_; }

private:
    int32_t Run(std::string_view s) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, s, &size);
        return size.cx;
    }
    HDC dc_;
    bool tabs_;
    int32_t height_ = 0;
    int32_t tabStop_ = 1;
};

// Removes '&' prefixes: "&&" is one '&', "&x" marks x for underlining.
Line StripPrefix(std::string_view s, unsigned format) {
    Line line;
    if (format & DT_NOPREFIX) {
        line.text = s;
        return line;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone '&' at the very end marks nothing and is kept as text. The first mark wins, and
        // its position counts bytes of the stripped text: "Save &As && E&xit" gives "Save As &
        // Exit" with mnemonic 5.
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&' && line.mnemonic == std::string::npos) line.mnemonic = line.text.size();
        }
        line.text.push_back(s[i]);
    }
    return line;
}

// Splits at CR LF, LF or CR, unless the text is a single line.
std::vector<Line> SplitLines(std::string_view s, unsigned format) {
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(StripPrefix(s, format));
        return lines;
    }
    std::size_t start = 0;
    // Including i == s.size() emits the last line, so empty text gives one empty line and "a\n"
    // gives two lines.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '\r' && s[i] != '\n') continue;
        lines.push_back(StripPrefix(s.substr(start, i - start), format));
        if (i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

// Breaks one line at spaces so each piece fits `width` where possible; a
// word longer than the width keeps a line of its own.
void Wrap(const Line& line, const Measure& m, int32_t width, std::vector<Line>& out) {
    std::size_t start = 0;
    const std::string& s = line.text;
    while (true) {
        // `fit` is the last break known to fit. The first word is accepted unmeasured, which
        // guarantees progress when it is too wide. For "one two three" with room for seven
        // characters of equal width, fit goes 3, then 7, and 13 is refused; the next piece starts
        // at 8.
        std::size_t end = start, fit = std::string::npos;
        while (end < s.size()) {
            std::size_t next = s.find(' ', end);
            if (next == std::string::npos) next = s.size();
            if (fit != std::string::npos && m.Width(std::string_view(s).substr(start, next - start)) > width) break;
            fit = next;
            end = next < s.size() ? next + 1 : next;
        }
        // An empty line never enters the inner loop; it still yields one empty piece, so blank
        // lines keep their height.
        if (fit == std::string::npos || fit >= s.size()) fit = s.size();
        Line piece{s.substr(start, fit - start), std::string::npos};
        // With no mnemonic the npos value fails the second test, so the piece has none either.
        if (line.mnemonic >= start && line.mnemonic < fit) piece.mnemonic = line.mnemonic - start;
        out.push_back(std::move(piece));
        if (fit >= s.size()) return;
        start = fit;
        while (start < s.size() && s[start] == ' ') ++start;
        // Spaces at a break belong to neither piece, and trailing ones do not open an extra line.
        if (start >= s.size()) return;
    }
}

std::vector<Line> LayOut(std::string_view text, unsigned format, const Measure& m, int32_t width) {
    std::vector<Line> lines = SplitLines(text, format);
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) return lines;
    std::vector<Line> wrapped;
    for (const Line& line : lines) Wrap(line, m, width, wrapped);
    return wrapped;
}

// Draws one line with its top-left at logical (x, y), segment by segment
// when tabs are expanded, then its mnemonic underline.
void DrawLine(HDC dc, const Line& line, const Measure& m, int32_t x, int32_t y, unsigned format) {
    const std::string_view s = line.text;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && !(m.ExpandsTabs() && s[i] == '\t')) continue;
        // Width up to `start` includes the tab just passed, so each segment begins at its stop;
        // the tab byte itself is not drawn.
        TextOutA(dc, x + m.Width(s, start), y, s.substr(start, i - start));
        start = i + 1;
    }
    if (line.mnemonic == std::string::npos || (format & DT_HIDEPREFIX)) return;
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    const int32_t left = x + m.Width(s, line.mnemonic);
    const int32_t right = x + m.Width(s, line.mnemonic + 1);
    // The baseline offset y + tmAscent is the first row below the characters' ascent; the bar is
    // one pixel high, one row further down.
    FillSolidRect(dc, RECT{left, y + tm.tmAscent + 1, right, y + tm.tmAscent + 2}, dc->textColor);
}

}  // namespace

int DrawTextA(HDC dc, std::string_view text, RECT* rect, unsigned format) {
    if (dc == nullptr || rect == nullptr) return 0;
    const Measure m(dc, format);
    if (m.Height() <= 0) return 0;
    const std::vector<Line> lines = LayOut(text, format, m, Width(*rect));
    const int32_t height = m.Height() * int32_t(lines.size());
    if (format & DT_CALCRECT) {
        int32_t widest = 0;
        for (const Line& line : lines) widest = std::max(widest, m.Width(line.text));
        // Wrapped text can still exceed the rectangle through a single long word, and only then
        // does its right edge move.
        if (!(format & DT_WORDBREAK) || widest > Width(*rect)) rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int32_t top = rect->top;
    if (format & DT_SINGLELINE) {
        // A 13-pixel line in a 20-pixel rectangle starts 3 rows down; a line taller than the
        // rectangle can start above it.
        if (format & DT_VCENTER) top = rect->top + (Height(*rect) - m.Height()) / 2;
        else if (format & DT_BOTTOM) top = rect->bottom - m.Height();
    }
    // Alignment and clip are changed only between SaveDC and RestoreDC. DrawLine passes top-left
    // positions, so it needs TA_LEFT | TA_TOP whatever the caller had set.
    const int saved = SaveDC(dc);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if (!(format & DT_NOCLIP)) dc->IntersectClip(*rect);
    for (const Line& line : lines) {
        const int32_t w = m.Width(line.text);
        int32_t left = rect->left;
        // A line wider than the rectangle gets a left edge outside it and overhangs both sides.
        if (format & DT_CENTER) left = rect->left + (Width(*rect) - w) / 2;
        else if (format & DT_RIGHT) left = rect->right - w;
        DrawLine(dc, line, m, left, top, format);
        top += m.Height();
    }
    RestoreDC(dc, saved);
    return height;
}

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, unsigned format) {
    if (text == nullptr) return 0;
    // Any negative length, not just -1, selects the NUL-terminated reading.
    const std::size_t size = length < 0 ? std::strlen(text) : std::size_t(length);
    return DrawTextA(dc, std::string_view(text, size), rect, format);
}

}  // namespace platform
