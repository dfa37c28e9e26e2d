#pragma once
// The "BUTTON" window class: push buttons and radio buttons, drawn in the
// classic look.
//
// Push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) look pressed while the left
// mouse button, pressed on them, is held inside, and click when it is
// released inside; Space (pressed and released) and Enter click them when
// they have the focus. A click sends BN_CLICKED to the parent through
// WM_COMMAND (control id and code in wParam, the button's handle in
// lParam).
//
// Radio buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON) click the same way.
// The radio buttons of one parent window form one group: the first one
// created in a parent starts checked, and clicking an automatic radio
// button checks it and unchecks the other radio buttons of that parent
// (BS_RADIOBUTTON only notifies; its owner checks it with BM_SETCHECK).
// BM_SETCHECK changes one button only.
//
// BS_FLAT (0x8000) gives the flat look; a disabled button shows grey text.
// The caption is the window text; WM_SETFONT sets the font. Colours: see
// ControlSupport.h (push buttons ask WM_CTLCOLORBTN for the text colour
// only and keep the button face; radio buttons ask WM_CTLCOLORSTATIC).

#include <cstdint>

namespace platform {

inline constexpr const char* kButtonClass = "BUTTON";

// Styles.
inline constexpr uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t BS_RADIOBUTTON = 0x0004;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
inline constexpr uint32_t BS_TYPEMASK = 0x000F;
inline constexpr uint32_t BS_LEFTTEXT = 0x0020;
inline constexpr uint32_t BS_LEFT = 0x0100;
inline constexpr uint32_t BS_RIGHT = 0x0200;
inline constexpr uint32_t BS_CENTER = 0x0300;
inline constexpr uint32_t BS_MULTILINE = 0x2000;
inline constexpr uint32_t BS_NOTIFY = 0x4000;
inline constexpr uint32_t BS_FLAT = 0x8000;

// Messages.
inline constexpr uint32_t BM_GETCHECK = 0x00F0;
inline constexpr uint32_t BM_SETCHECK = 0x00F1;
inline constexpr uint32_t BM_GETSTATE = 0x00F2;
inline constexpr uint32_t BM_SETSTATE = 0x00F3;
inline constexpr uint32_t BM_SETSTYLE = 0x00F4;
inline constexpr uint32_t BM_CLICK = 0x00F5;

// Check and state values.
inline constexpr uint32_t BST_UNCHECKED = 0x0000;
inline constexpr uint32_t BST_CHECKED = 0x0001;
inline constexpr uint32_t BST_PUSHED = 0x0004;
inline constexpr uint32_t BST_FOCUS = 0x0008;

// Notifications (WM_COMMAND, high word of wParam). BN_SETFOCUS and
// BN_KILLFOCUS only with BS_NOTIFY.
inline constexpr uint16_t BN_CLICKED = 0;
inline constexpr uint16_t BN_SETFOCUS = 6;
inline constexpr uint16_t BN_KILLFOCUS = 7;

// Registers the class; true when it is registered (now or before).
bool RegisterButtonClass();

}  // namespace platform
