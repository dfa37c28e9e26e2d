#pragma once
// The message box: a modal window of our own with a caption, the text and
// an OK button, and an icon left of the text when one is asked for. Its
// frame has a caption and a close button, no minimise or maximise boxes. While it is up its owner is disabled and a
// nested message loop runs (timers, hand-offs and painting go on); Enter, Escape, Space, a click on OK or closing the
// box ends it. A WM_QUIT taken by the nested loop ends the box and is posted again for the outer loop.
//
// Tests find an open box and read it through the functions below.

#include <string>
#include <string_view>

#include "platform/window/WindowTypes.h"

namespace platform::dialogs {

// The class of message box windows, as on Windows.
inline constexpr const char* kMessageBoxClass = "#32770";

// The icon shown left of the text.
enum class BoxIcon { None, Information };

// Shows the box centred over its owner's top-level window (or the screen)
// and returns IDOK when it is dismissed. GUI thread.
int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, BoxIcon icon = BoxIcon::None);

// The topmost open message box, or 0.
HWND FindMessageBox();
// The text a box shows (its caption is the window text); empty for a
// window that is not a message box.
std::string MessageBoxText(HWND box);
// The icon a box shows (None for a window that is not a message box).
BoxIcon MessageBoxIcon(HWND box);
// The box's OK button.
HWND MessageBoxButton(HWND box);

}  // namespace platform::dialogs
