#pragma once
// What a window element needs from the window that contains it. Controls
// report to their parent window (WM_COMMAND notifications, WM_CTLCOLOR*
// colour questions, WM_HSCROLL / WM_VSCROLL from track bars), and a parent
// re-arranges its docked children when its size changes. The hook is a
// window procedure installed once in front of the parent's own: it hands
// each notification to the element of the control that sent it, answers
// the colour questions with that element's colours, runs the procedures
// that elements attached to the parent, and re-docks on WM_SIZE. Any
// window can be a parent, an element's or not.

#include "platform/window/WindowTypes.h"

namespace window {

// Installs the hook on `parent` unless it is there already.
void HookParent(platform::HWND parent);

// A procedure attached to a parent window: it sees every message the
// parent receives, before the parent's own procedure, and never consumes
// one.
using TAttachedProc = void (*)(const platform::MSG& msg);
// Attaches `proc` to `parent` (installing the hook); false when it was
// attached there already.
bool AttachProc(platform::HWND parent, TAttachedProc proc);
bool IsProcAttached(platform::HWND parent, TAttachedProc proc);

// Lays out the docked children (Align 1 to 5) of `parent` inside its client
// area less the parent element's dock margin, in creation order.
void ArrangeDocked(platform::HWND parent);

}  // namespace window
