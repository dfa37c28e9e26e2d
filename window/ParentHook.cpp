/*
 * Puts one window procedure in front of a parent window's own and lays out that window's docked
 * children. The state for a hooked window hangs on it as a property, which the hook frees when the
 * window goes. A message passes the attached procedures first, then may go to the element whose
 * control is named in lParam, and then to the previous procedure, unless a colour question was
 * answered on the way.
 */
#include "window/ParentHook.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Dc.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "window/Win.h"

namespace window {

using namespace platform;

namespace {

constexpr const char* kHookProp = "QXParentHook";

struct HookData {
    WNDPROC previous = nullptr;
    std::vector<TAttachedProc> procs;
};

HookData* DataOf(HWND hwnd) { return reinterpret_cast<HookData*>(GetPropA(hwnd, kHookProp)); }

bool IsControlColor(UINT msg) { return msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORSTATIC; }

LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HookData* data = DataOf(hwnd);
    if (!data) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Copied out because WM_NCDESTROY deletes data before the previous procedure is called.
    const WNDPROC previous = data->previous;
    const MSG m{hwnd, msg, wParam, lParam, 0, {}};
    // A copy: an attached procedure may attach others.
    const std::vector<TAttachedProc> procs = data->procs;
    for (TAttachedProc proc : procs) proc(m);

    TQXWin* child = lParam ? TQXWin::FromHandle(HWND(lParam)) : nullptr;
    // The notification still goes on to the previous procedure afterwards, unlike a colour
    // question, which ends here.
    if (msg == WM_COMMAND && child && child->ParentWindow() == hwnd) {
        child->Notify(HIWORD(wParam));
    } else if (IsControlColor(msg) && child) {
        return child->ControlColor(reinterpret_cast<HDC>(wParam));
    } else if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kHookProp);
        delete data;
    }
    const LRESULT result = CallWindowProcA(previous, hwnd, msg, wParam, lParam);
    // Laid out after the previous procedure has seen the new size; that call may have destroyed
    // the window, hence IsWindow.
    if (msg == WM_SIZE && IsWindow(hwnd)) ArrangeDocked(hwnd);
    return result;
}

HookData* Install(HWND parent) {
    if (HookData* data = DataOf(parent)) return data;
    if (!IsWindow(parent)) return nullptr;
    auto* data = new HookData;
    // The property is set before the procedure is swapped, because HookProc bypasses the hook when
    // it finds no data.
    SetPropA(parent, kHookProp, reinterpret_cast<LONG_PTR>(data));
    data->previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProc)));
    return data;
}

// Places one docked child at the edge of `free` and takes its room away.
void Dock(HWND hwnd, uint8_t align, RECT& free) {
    RECT now{};
    GetWindowRect(hwnd, &now);
    // Just the size is used, so the screen coordinates from GetWindowRect need no conversion.
    const int32_t w = Width(now), h = Height(now);
    RECT place = free;
    switch (align) {
    // With free spanning 0..200 and w 50, the child gets 0..50 and free then starts at 50. With w
    // 250 the child is cut to 200 and no width is left.
    case 1:
        place.right = std::min(free.right, free.left + w);
        free.left = place.right;
        break;
    case 2:
        place.bottom = std::min(free.bottom, free.top + h);
        free.top = place.bottom;
        break;
    case 3:
        place.left = std::max(free.left, free.right - w);
        free.right = place.left;
        break;
    case 4:
        place.top = std::max(free.top, free.bottom - h);
        free.bottom = place.top;
        break;
    default: break;  // 5: the whole free area
    }
    // A margin larger than the parent can turn free inside out, so a negative size becomes 0. The
    // Z order must stay as it is, because ArrangeDocked reads the set-up order from it.
    SetWindowPos(hwnd, 0, place.left, place.top, std::max(0, Width(place)), std::max(0, Height(place)),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void HookParent(HWND parent) { Install(parent); }

bool AttachProc(HWND parent, TAttachedProc proc) {
    HookData* data = Install(parent);
    if (!data || IsProcAttached(parent, proc)) return false;
    data->procs.push_back(proc);
    return true;
}

bool IsProcAttached(HWND parent, TAttachedProc proc) {
    const HookData* data = DataOf(parent);
    return data && std::find(data->procs.begin(), data->procs.end(), proc) != data->procs.end();
}

void ArrangeDocked(HWND parent) {
    RECT free{};
    if (!GetClientRect(parent, &free)) return;
    if (const TQXWin* owner = TQXWin::FromHandle(parent)) {
        const int32_t m = owner->DockMargin();
        free = RECT{free.left + m, free.top + m, free.right - m, free.bottom - m};
    }
    // Oldest first: every element raises its window when it is set up, so
    // the bottom of the Z order is the first one set up.
    std::vector<HWND> children = GetChildWindows(parent);
    std::reverse(children.begin(), children.end());
    // Top and bottom edges first, then left and right, then the client area.
    for (const uint8_t pass : {uint8_t(2), uint8_t(4), uint8_t(1), uint8_t(3), uint8_t(5)}) {
        // In a 300 by 200 client area with margin 5, a top child 30 high takes 5..35 down, a left
        // child 50 wide then takes 5..55 across and 35..195 down, and a client child gets 55..295
        // by 35..195. Pass 5 leaves free unchanged, so several client children would share one
        // area.
        for (HWND child : children) {
            const TQXWin* element = TQXWin::FromHandle(child);
            if (element && element->Align == pass) Dock(child, pass, free);
        }
    }
}

}  // namespace window
