#pragma once
// The record behind an edit box's handle and the operations the message
// handlers share: what the box shows, where its text lies, and changing
// the text with the notification that follows (Edit.cpp, EditInput.cpp).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/EditLayout.h"
#include "platform/controls/EditState.h"
#include "platform/window/WindowTypes.h"

namespace platform {

struct EditWindow {
    ControlLookBase look;
    EditState edit;
    int32_t scroll = 0;  // pixels of text scrolled out on the left
    bool focused = false;
    bool selecting = false;  // the mouse is dragging a selection
    bool modified = false;   // EM_GETMODIFY
    char passwordChar = '*';
};

uint32_t EditStyle(HWND hwnd);
// The text as shown: placeholder characters for a password.
std::string ShownText(HWND hwnd, const EditWindow& e);
EditGeometry GeometryOf(HWND hwnd, const EditWindow& e);
// Client x of the text's start.
int32_t OriginOf(HWND hwnd, const EditWindow& e, const EditGeometry& g);

// The caret or the selection moved: scroll the caret into view, repaint.
void CaretMoved(HWND hwnd, EditWindow& e);
// The text changed: scroll, repaint, then EN_CHANGE to the parent (last:
// the parent may destroy the box).
void TextChanged(HWND hwnd, EditWindow& e);

// What the user does to the text; each refuses when the box is read-only
// and notifies when the text changed. Typed and pasted text also stops at
// the limit (EN_MAXTEXT) and, without ES_AUTOHSCROLL, where the box is full.
void InsertTyped(HWND hwnd, EditWindow& e, std::string_view text);
void EraseBackward(HWND hwnd, EditWindow& e);
void EraseForward(HWND hwnd, EditWindow& e);
void CopySelection(HWND hwnd, const EditWindow& e);
void CutSelection(HWND hwnd, EditWindow& e);
void PasteClipboard(HWND hwnd, EditWindow& e);
void ClearSelection(HWND hwnd, EditWindow& e);

}  // namespace platform
