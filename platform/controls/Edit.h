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

#include <cstdint>

namespace platform {

inline constexpr const char* kEditClass = "EDIT";

// Styles.
inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_NUMBER = 0x2000;

// Messages. EM_GETSEL answers MAKELONG(start, end) and stores them through
// wParam and lParam when those point at DWORDs; EM_SETSEL takes start and
// end (-1 as end: the end of the text; -1 as start: no selection).
inline constexpr uint32_t EM_GETSEL = 0x00B0;
inline constexpr uint32_t EM_SETSEL = 0x00B1;
inline constexpr uint32_t EM_GETMODIFY = 0x00B8;
inline constexpr uint32_t EM_SETMODIFY = 0x00B9;
inline constexpr uint32_t EM_REPLACESEL = 0x00C2;
inline constexpr uint32_t EM_LIMITTEXT = 0x00C5;
inline constexpr uint32_t EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr uint32_t EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr uint32_t EM_SETREADONLY = 0x00CF;
inline constexpr uint32_t EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr uint32_t EM_GETLIMITTEXT = 0x00D5;

// Notifications (WM_COMMAND, high word of wParam).
inline constexpr uint16_t EN_SETFOCUS = 0x0100;
inline constexpr uint16_t EN_KILLFOCUS = 0x0200;
inline constexpr uint16_t EN_CHANGE = 0x0300;
inline constexpr uint16_t EN_MAXTEXT = 0x0501;

bool RegisterEditClass();

}  // namespace platform
