/*
 * Connects a box's EditState to its window. A change by the user runs in a fixed order: refuse if
 * read-only, edit the state, set modified, scroll and repaint, notify the parent. Geometry is
 * measured anew on each call instead of being stored, so it follows the current font, size, style
 * and text.
 */
#include "platform/controls/EditWindow.h"

#include "platform/controls/EditConstants.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Geometry.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"

namespace platform {

namespace {

EditAlign AlignOf(uint32_t style) {
    // Centre wins when both bits are set; ES_LEFT is zero and cannot be tested, so it is the
    // fallback.
    if (style & ES_CENTER) return EditAlign::Center;
    if (style & ES_RIGHT) return EditAlign::Right;
    return EditAlign::Left;
}

bool ReadOnly(HWND hwnd) { return (EditStyle(hwnd) & ES_READONLY) != 0; }

// The user changed the text: remember it, then notify.
void UserChanged(HWND hwnd, EditWindow& e) {
    // Set before the notification, whose handler may destroy the box.
    e.modified = true;
    TextChanged(hwnd, e);
}

// Replaces the selection with as much of `text` as fits in the box when it
// does not scroll; answers whether the limit cut the text.
bool ReplaceToFit(HWND hwnd, EditWindow& e, std::string_view text) {
    const EditState before = e.edit;
    bool cut = false;
    e.edit.ReplaceSelection(text, &cut);
    if (EditStyle(hwnd) & ES_AUTOHSCROLL) return cut;
    // Each try starts again from the saved state with one byte less, so the selection is replaced
    // afresh. If "abc" is inserted and one byte fits, the tries are "abc", "ab" and "a". The last
    // possible try inserts nothing, yet still removes the selection.
    for (std::size_t n = text.size(); n > 0 && !GeometryOf(hwnd, e).Fits(); --n) {
        e.edit = before;
        e.edit.ReplaceSelection(text.substr(0, n - 1));
    }
    return cut;
}

}  // namespace

uint32_t EditStyle(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

std::string ShownText(HWND hwnd, const EditWindow& e) {
    // One placeholder per byte keeps the boundary indexes equal to text positions.
    if (EditStyle(hwnd) & ES_PASSWORD) return std::string(e.edit.Text().size(), e.passwordChar);
    return e.edit.Text();
}

EditGeometry GeometryOf(HWND hwnd, const EditWindow& e) {
    RECT client;
    GetClientRect(hwnd, &client);
    return MeasureEdit(e.look.font, ShownText(hwnd, e), client);
}

int32_t OriginOf(HWND hwnd, const EditWindow& e, const EditGeometry& g) {
    return EditTextOrigin(g, AlignOf(EditStyle(hwnd)), e.scroll);
}

void CaretMoved(HWND hwnd, EditWindow& e) {
    e.scroll = ScrollForCaret(GeometryOf(hwnd, e), e.edit.Caret(), e.scroll);
    Repaint(hwnd);
}

void TextChanged(HWND hwnd, EditWindow& e) {
    CaretMoved(hwnd, e);
    NotifyParent(hwnd, EN_CHANGE);
}

void InsertTyped(HWND hwnd, EditWindow& e, std::string_view text) {
    if (ReadOnly(hwnd)) return;
    const std::string before = e.edit.Text();
    const bool cut = ReplaceToFit(hwnd, e, text);
    // The texts are compared because ReplaceToFit may end with the old text again. Typing "a" over
    // a selected "a" sends no EN_CHANGE, but the caret has moved and needs a repaint.
    if (e.edit.Text() != before) UserChanged(hwnd, e);
    else CaretMoved(hwnd, e);
    if (cut) NotifyParent(hwnd, EN_MAXTEXT);  // by handle: safe if the box is gone
}

void EraseBackward(HWND hwnd, EditWindow& e) {
    if (!ReadOnly(hwnd) && e.edit.Backspace()) UserChanged(hwnd, e);
}

void EraseForward(HWND hwnd, EditWindow& e) {
    if (!ReadOnly(hwnd) && e.edit.Delete()) UserChanged(hwnd, e);
}

void CopySelection(HWND hwnd, const EditWindow& e) {
    if ((EditStyle(hwnd) & ES_PASSWORD) || !e.edit.HasSelection()) return;
    SetClipboardText(e.edit.Selection());
}

void CutSelection(HWND hwnd, EditWindow& e) {
    // Repeats the refusals of CopySelection, since otherwise text that was not copied would still
    // be deleted.
    if (ReadOnly(hwnd) || (EditStyle(hwnd) & ES_PASSWORD) || !e.edit.HasSelection()) return;
    CopySelection(hwnd, e);
    ClearSelection(hwnd, e);
}

void PasteClipboard(HWND hwnd, EditWindow& e) {
    const std::string text = GetClipboardText();
    // An empty clipboard leaves the selection alone. The string must outlive the call, because
    // FirstLine returns a view into it.
    if (!text.empty()) InsertTyped(hwnd, e, FirstLine(text));
}

void ClearSelection(HWND hwnd, EditWindow& e) {
    if (!ReadOnly(hwnd) && e.edit.HasSelection() && e.edit.ReplaceSelection({})) UserChanged(hwnd, e);
}

}  // namespace platform
