#pragma once
// The Z order of sibling windows. Each parent keeps its children bottom
// first; the top-level windows form one list with two bands, the ordinary
// windows below the WS_EX_TOPMOST ones, and a top-level window that owns
// others always stays below them (a message box over its owner).

#include <vector>

#include "platform/window/Window.h"

namespace platform {

// The list a window stands in: its parent's children, or the top-level list.
std::vector<HWND>& SiblingsOf(const Window& w);
// Puts a new window at the top of its band.
void InsertOnTop(Window& w);
// Takes a window out of its sibling list.
void Unlink(const Window& w);
// Moves a window to the top of its band (owned windows follow their owner).
void RaiseToTop(Window& w);
void LowerToBottom(Window& w);
// Places the window just below `above` (a sibling).
void PlaceBelow(Window& w, HWND above);
// Moves a top-level window into or out of the topmost band.
void SetTopmost(Window& w, bool topmost);

}  // namespace platform
