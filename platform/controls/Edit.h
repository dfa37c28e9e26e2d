#pragma once
// The "EDIT" window class: a single-line edit box drawn in the classic
// look. The text is Windows-1251 bytes, typed through WM_CHAR (Cyrillic
// included); Backspace, Delete, Left, Right (Ctrl: by words), Home and End
// edit and move the caret, Shift extends the selection, as does dragging
// with the mouse (a double click selects a word). Ctrl+A selects all,
// Ctrl+C / Ctrl+X / Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert)
// copy, cut and paste through the clipboard (platform/window/Clipboard.h:
// the desktop's under SDL, memory on the headless display); a pasted text
// keeps only its first line.
//
// Styles: ES_LEFT / ES_CENTER / ES_RIGHT place a text that fits; a longer
// text scrolls to keep the caret in view with ES_AUTOHSCROLL, and without
// it typing stops where the box is full. ES_PASSWORD shows '*' for every
// byte (EM_SETPASSWORDCHAR changes it) and refuses to copy. ES_READONLY
// refuses every change by the user (EM_SETREADONLY switches it). The frame
// is the window system's: WS_EX_CLIENTEDGE a sunken edge, WS_BORDER a line.
// The caret is steady (it does not blink), so an idle box costs nothing.
// Tab navigation into the box selects its whole text.
//
// Every change of the text, by the user or by WM_SETTEXT (also one that
// sets the same text), sends EN_CHANGE to the parent through WM_COMMAND
// after the box has its new text; EM_REPLACESEL sends it too. Colours: see
// ControlSupport.h (WM_CTLCOLOREDIT; WM_CTLCOLORSTATIC when read-only or
// disabled).

#include "platform/controls/EditConstants.h"

namespace platform {

bool RegisterEditClass();

}  // namespace platform
