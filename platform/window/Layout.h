#pragma once
// Where windows lie on the screen. Internal helpers of the window system
// and the compositor, over window records: a window's rectangle is kept in
// its parent's client coordinates (screen coordinates for top-level
// windows), and the client area sits inside it by the non-client insets.

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Window.h"

namespace platform {

// The window rectangle, frame included, in screen coordinates.
RECT ScreenRectOf(const Window& w);
// The client area in screen coordinates.
RECT ClientScreenRectOf(const Window& w);
// The client area in client coordinates: (0, 0, width, height).
RECT ClientRectOf(const Window& w);
// True when the window and all its ancestors are visible and not minimised.
bool IsShown(const Window& w);
// The part of the screen where the window can show (frame included or
// only the client area): its rectangle cut by every ancestor's client area
// and by the screen. Empty when it is not shown.
RECT VisibleClipOf(const Window& w, bool withFrame);
// The top-level window a window belongs to.
Window& RootOf(Window& w);
// Marks an area of the screen for composing again.
void InvalidateScreen(const RECT& area);
// Marks the visible part of a window, frame included.
void InvalidateWindowArea(const Window& w);
// True when `w` is `ancestor` or lies inside it.
bool IsSelfOrDescendant(HWND w, HWND ancestor);

}  // namespace platform
