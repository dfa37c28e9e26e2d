/*
 * Turns keys, typed bytes and left-button mouse messages into operations on the box's EditState.
 * Moves of the caret or selection end in CaretMoved, which scrolls and repaints. Changes to the
 * text go through the EditWindow functions, which do that themselves and then notify the parent;
 * they come last on their path here, because the parent may destroy the box and its record with
 * it.
 */
#include "platform/controls/EditInput.h"

#include "platform/controls/EditConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"

namespace platform {

namespace {

// Control characters that Ctrl with a letter types.
constexpr unsigned char kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;
constexpr unsigned char kBackspace = 8;

// The byte must be unsigned: Cyrillic letters lie above 0x7F and as signed values would fall below
// 0x20 and be dropped.
bool Printable(unsigned char ch) { return ch >= 0x20 && ch != 0x7F; }

// The x is signed, so a drag past the left edge can pick a boundary that is scrolled out;
// CaretMoved then brings it into view.
std::size_t HitAt(HWND hwnd, const EditWindow& e, LPARAM lParam) {
    const EditGeometry g = GeometryOf(hwnd, e);
    return EditHitTest(g, OriginOf(hwnd, e, g), GET_X_LPARAM(lParam));
}

}  // namespace

bool EditKeyDown(HWND hwnd, EditWindow& e, WPARAM key) {
    const bool shift = ShiftHeld(), ctrl = CtrlHeld();
    switch (key) {
    case VK_LEFT: e.edit.Left(shift, ctrl); break;
    case VK_RIGHT: e.edit.Right(shift, ctrl); break;
    case VK_HOME: e.edit.Home(shift); break;
    case VK_END: e.edit.End(shift); break;
    case VK_DELETE:
        if (shift) CutSelection(hwnd, e);
        else EraseForward(hwnd, e);
        return true;
    // Insert without Ctrl or Shift is consumed with no effect.
    case VK_INSERT:
        if (ctrl) CopySelection(hwnd, e);
        else if (shift) PasteClipboard(hwnd, e);
        return true;
    default: return false;
    }
    CaretMoved(hwnd, e);
    return true;
}

void EditChar(HWND hwnd, EditWindow& e, unsigned char ch) {
    switch (ch) {
    case kCtrlA:
        e.edit.SelectAll();
        CaretMoved(hwnd, e);
        return;
    case kCtrlC: CopySelection(hwnd, e); return;
    case kCtrlV: PasteClipboard(hwnd, e); return;
    case kCtrlX: CutSelection(hwnd, e); return;
    case kBackspace: EraseBackward(hwnd, e); return;
    default: break;
    }
    if (!Printable(ch)) return;  // Enter, Tab, Escape and the other controls
    if ((EditStyle(hwnd) & ES_NUMBER) && (ch < '0' || ch > '9')) return;
    const char byte = char(ch);
    InsertTyped(hwnd, e, std::string_view(&byte, 1));
}

void EditMouse(HWND hwnd, EditWindow& e, UINT msg, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        SetCapture(hwnd);
        e.selecting = true;
        e.edit.MoveTo(HitAt(hwnd, e, lParam), ShiftHeld());
        break;
    // No drag starts here, so later mouse moves leave the selected word alone.
    case WM_LBUTTONDBLCLK: e.edit.SelectWord(HitAt(hwnd, e, lParam)); break;
    case WM_MOUSEMOVE:
        if (!e.selecting) return;
        e.edit.MoveTo(HitAt(hwnd, e, lParam), true);
        break;
    case WM_LBUTTONUP:
        if (!e.selecting) return;
        // Cleared before the release, so that a WM_CAPTURECHANGED caused by it finds the drag
        // already over.
        e.selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return;
    default:  // WM_CAPTURECHANGED
        e.selecting = false;
        return;
    }
    CaretMoved(hwnd, e);
}

}  // namespace platform
