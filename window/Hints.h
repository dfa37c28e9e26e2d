#pragma once
// Hints: the tooltips of window elements. All elements share one tooltip
// window of class "tooltips_class32" (topmost, popup, always shown, balloon
// style), created on first use and owned by the application window: the
// outermost owner of every element's window, which keeps the tooltip and
// takes it along when it goes. Each element registers its control as one
// tool covering the control's client area, with automatic subclassing, and
// its hint as the text.

#include "platform/window/WindowTypes.h"
#include "runtime/AnsiString.h"

namespace window {

// Registers `control` with `text`, or, when `registered` says it was
// registered before, replaces the text of its tool. True when the control
// is registered afterwards.
bool SetHint(platform::HWND control, const AnsiString& text, bool registered);
// Removes the control's tool (its window is going away).
void RemoveHint(platform::HWND control);
// The tooltip window that shows the hints of `control` and of every other
// element under the same application window, or 0 while none has set one.
platform::HWND HintWindow(platform::HWND control);

}  // namespace window
