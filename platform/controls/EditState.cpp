/*
 * Holds the text with two byte positions, caret and anchor, and keeps both between 0 and the
 * text's length. Edits by the user meet in ReplaceSelection, which applies the limit; Backspace
 * and Delete first select the neighbouring byte and then replace it with nothing. Left, Right,
 * Home and End go through MoveTo, which does the clamping.
 */
#include "platform/controls/EditState.h"

#include <algorithm>

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view EditState::Selection() const {
    return std::string_view(text_).substr(SelStart(), SelEnd() - SelStart());
}

// The limit is not applied here, so the text may be longer than it; ReplaceSelection then finds no
// room.
void EditState::SetText(std::string_view text) {
    text_.assign(text);
    caret_ = anchor_ = 0;
}

bool EditState::ReplaceSelection(std::string_view insert, bool* cut) {
    const std::size_t start = SelStart(), removed = SelEnd() - start;
    // Compared before subtracting, because the unsigned difference would wrap. With limit 10, 8
    // bytes of text and 3 selected, 5 bytes stay and 5 fit, so an insert of 7 is cut to 5.
    const std::size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
    const std::size_t kept = std::min(room, insert.size());
    if (cut) *cut = kept < insert.size();
    if (removed == 0 && kept == 0) return false;
    text_.replace(start, removed, insert.substr(0, kept));
    caret_ = anchor_ = start + kept;
    return true;
}

bool EditState::Backspace() {
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        anchor_ = caret_ - 1;
    }
    return ReplaceSelection({});
}

bool EditState::Delete() {
    if (!HasSelection()) {
        if (caret_ >= text_.size()) return false;
        anchor_ = caret_ + 1;
    }
    return ReplaceSelection({});
}

void EditState::MoveTo(std::size_t pos, bool extend) {
    caret_ = std::min(pos, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditState::Left(bool extend, bool word) {
    // A word move skips this collapse and starts from the caret.
    if (!extend && !word && HasSelection()) return MoveTo(SelStart(), false);
    if (word) return MoveTo(PreviousWordStart(caret_), extend);
    MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void EditState::Right(bool extend, bool word) {
    if (!extend && !word && HasSelection()) return MoveTo(SelEnd(), false);
    if (word) return MoveTo(NextWordStart(caret_), extend);
    MoveTo(caret_ + 1, extend);
}

void EditState::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void EditState::SetSel(long start, long end) {
    // A negative end means the end of the text, so SetSel(0, -1) selects everything. SetSel(5, 2)
    // is kept reversed, with the caret at 2.
    const auto clamp = [this](long v) { return v < 0 ? text_.size() : std::min(std::size_t(v), text_.size()); };
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    anchor_ = clamp(start);
    caret_ = clamp(end);
}

void EditState::SelectWord(std::size_t pos) {
    pos = std::min(pos, text_.size());
    // Grows both ways over non-blanks: in "ab cd", position 2 selects "ab".
    std::size_t start = pos, end = pos;
    while (start > 0 && !IsSpace(text_[start - 1])) --start;
    while (end < text_.size() && !IsSpace(text_[end])) ++end;
    anchor_ = start;
    caret_ = end;
}

std::size_t EditState::PreviousWordStart(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && IsSpace(text_[pos - 1])) --pos;
    while (pos > 0 && !IsSpace(text_[pos - 1])) --pos;
    return pos;
}

// Skips the rest of the word, then the blanks: in "one  two" with two spaces, 1 leads to 5.
std::size_t EditState::NextWordStart(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos < text_.size() && !IsSpace(text_[pos])) ++pos;
    while (pos < text_.size() && IsSpace(text_[pos])) ++pos;
    return pos;
}

// A missing character gives npos, so the smaller result is the first line break, or the whole text
// when there is none.
std::string_view FirstLine(std::string_view text) { return text.substr(0, std::min(text.find('\r'), text.find('\n'))); }

}  // namespace platform
