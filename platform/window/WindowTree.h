#pragma once
// Creating and destroying windows, and walking the window tree.
//
// Creation sends, in this order: WM_NCCREATE (FALSE cancels), WM_CREATE
// (-1 cancels), WM_SIZE, WM_MOVE, and when the style holds WS_VISIBLE the
// messages of ShowWindow(SW_SHOW). A new window stands at the top of its
// siblings' Z order and last in their Tab order.
//
// Destruction first destroys the top-level windows the window owns, hides
// it, takes away focus, capture and activation, then sends WM_DESTROY to
// the window and then to its descendants (parents before children), and
// finally WM_NCDESTROY to the descendants and then the window (children
// before parents); after its WM_NCDESTROY a handle is dead.

#include <string>
#include <vector>

#include "platform/window/WindowTypes.h"

namespace platform {

// CreateWindowExA's default position or size.
inline constexpr int32_t CW_USEDEFAULT = int32_t(0x80000000);

// Creates a window of a registered class. With WS_CHILD, `parent` is the
// parent window (required); without it `parent` names the owner. `id` is
// the control id of a child window (GWLP_ID). Returns 0 on failure.
HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* windowName, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent, LONG_PTR id, void* param = nullptr);
bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
// The parent of a child window; for a top-level window its owner.
HWND GetParent(HWND hwnd);
// GW_HWNDFIRST / LAST / NEXT / PREV (Z order, top first), GW_OWNER, GW_CHILD.
HWND GetWindow(HWND hwnd, unsigned relation);
// GA_PARENT, GA_ROOT, GA_ROOTOWNER.
HWND GetAncestor(HWND hwnd, unsigned relation);
bool IsChild(HWND parent, HWND hwnd);
// The child of `parent` whose control id (GWLP_ID) is `id`; 0 for none.
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// The child windows of `hwnd` (0: the top-level windows), top of the Z
// order first.
std::vector<HWND> GetChildWindows(HWND hwnd);
// Calls `proc` for every descendant of `parent` (0: every top-level
// window), depth first, until it returns false.
using WNDENUMPROC = bool (*)(HWND, LPARAM);
bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
// The first top-level window with that class (null: any) and text (null:
// any), from the top of the Z order.
HWND FindWindowA(const char* className, const char* windowName);
// The same among the children of `parent` (0: top-level windows), after
// `childAfter`.
HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* windowName);

// The application's main window, or 0 while there is none: the window a
// request to quit closes and the owner of the boxes the runtime shows.
HWND ApplicationMainWindow();
void SetApplicationMainWindow(HWND wnd);

}  // namespace platform
