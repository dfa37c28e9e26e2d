#pragma once
// The text of a single-line edit box with its caret and selection, and the
// editing operations on them. Positions count bytes (Windows-1251: one byte
// per character); the selection runs between the anchor and the caret, in
// either order. Nothing here knows about windows or drawing.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditState {
public:
    const std::string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string_view Selection() const;

    // The most bytes the text may hold.
    std::size_t Limit() const { return limit_; }
    void SetLimit(std::size_t limit) { limit_ = limit; }

    // Replaces the text; caret at the start, nothing selected.
    void SetText(std::string_view text);
    // Replaces the selection (or inserts at the caret) with `insert`, cut to
    // what the limit leaves room for; the caret ends after it. Answers
    // whether the text changed; `cut` tells whether the limit cut it.
    bool ReplaceSelection(std::string_view insert, bool* cut = nullptr);
    // Backspace and Delete: the selection, else one byte before (after) the caret.
    bool Backspace();
    bool Delete();

    // Moves the caret; `extend` keeps the anchor (Shift), else the
    // selection collapses at the new place.
    void MoveTo(std::size_t pos, bool extend);
    // Where Left and Right take the caret: one byte, or with `word` to the
    // start of the previous (next) word. Without `extend`, Left and Right
    // first collapse a selection to its start (end).
    void Left(bool extend, bool word);
    void Right(bool extend, bool word);
    void Home(bool extend) { MoveTo(0, extend); }
    void End(bool extend) { MoveTo(text_.size(), extend); }
    void SelectAll();
    // EM_SETSEL: anchor at `start`, caret at `end`; -1 for `end` means the
    // end of the text, -1 for `start` removes the selection. Out of range
    // values are clamped.
    void SetSel(long start, long end);
    // Selects the word around a position (a double click).
    void SelectWord(std::size_t pos);

    std::size_t PreviousWordStart(std::size_t pos) const;
    std::size_t NextWordStart(std::size_t pos) const;

private:
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = 30000;
};

// A pasted text keeps only its first line.
std::string_view FirstLine(std::string_view text);

}  // namespace platform
