/*
 * Implements the edit box's window procedure. EditProc owns the EditWindow from WM_NCCREATE to
 * WM_NCDESTROY and hands messages to Dispatch, which sends them to the edit-message, focus, input
 * or clipboard handlers, then to the common control handling and finally to DefWindowProcA.
 * Changes to the text are followed by TextChanged, and changes to the caret, size or font by
 * CaretMoved. Paint gathers the current state into an EditLook and leaves the drawing to
 * PaintEdit.
 */
#include "platform/controls/Edit.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/EditInput.h"
#include "platform/controls/EditPaint.h"
#include "platform/controls/EditWindow.h"
#include "platform/window/Cursor.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"

namespace platform {

namespace {

void Paint(HWND hwnd, EditWindow& e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    const uint32_t style = EditStyle(hwnd);
    const bool enabled = IsWindowEnabled(hwnd);
    // A read-only or disabled box asks as a static control, so its default background is the
    // button face instead of the window colour.
    const UINT ask = (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    const PaintColors colors = ResolveColors(hwnd, dc, ask, e.look);
    // Kept in a local because the look refers to it, as it does to the geometry; both must live
    // until PaintEdit returns.
    const std::string shown = ShownText(hwnd, e);
    const EditGeometry g = GeometryOf(hwnd, e);
    EditLook look;
    GetClientRect(hwnd, &look.client);
    look.shown = shown;
    look.font = e.look.font;
    look.geometry = &g;
    look.origin = OriginOf(hwnd, e, g);
    look.selStart = e.edit.SelStart();
    look.selEnd = e.edit.SelEnd();
    look.showSelection = e.focused || (style & ES_NOHIDESEL);
    look.showCaret = e.focused;
    look.caret = e.edit.Caret();
    look.enabled = enabled;
    look.background = colors.background;
    look.text = colors.text;
    look.transparent = colors.transparent;
    PaintEdit(dc, look);
    EndPaint(hwnd, &ps);
}

LRESULT GetText(const EditWindow& e, WPARAM size, LPARAM lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size == 0) return 0;
    // One byte is reserved for the terminator: with size 5, a text of 8 bytes gives 4 characters
    // and a zero, and the answer is 4. A size of 0 was turned away above, so the subtraction
    // cannot wrap.
    const std::size_t n = std::min<std::size_t>(e.edit.Text().size(), size - 1);
    std::memcpy(buffer, e.edit.Text().data(), n);
    buffer[n] = '\0';
    return LRESULT(n);
}

LRESULT SetText(HWND hwnd, EditWindow& e, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    e.edit.SetText(text ? std::string_view(text) : std::string_view());
    // Scroll and the modified flag are reset before TextChanged runs, so it already sees the state
    // of a fresh text.
    e.scroll = 0;
    e.modified = false;
    TextChanged(hwnd, e);
    return 1;
}

LRESULT GetSel(const EditWindow& e, WPARAM wParam, LPARAM lParam) {
    const auto start = uint32_t(e.edit.SelStart()), end = uint32_t(e.edit.SelEnd());
    if (auto* p = reinterpret_cast<uint32_t*>(wParam)) *p = start;
    if (auto* p = reinterpret_cast<uint32_t*>(lParam)) *p = end;
    // The pointers receive full 32-bit positions, but the packed answer has 16 bits for each, so
    // larger ones are capped: 70000 is reported as 65535.
    return LRESULT(MAKELPARAM(int(std::min(start, 0xFFFFu)), int(std::min(end, 0xFFFFu))));
}

void SetStyleBit(HWND hwnd, uint32_t bit, bool on) {
    const uint32_t style = EditStyle(hwnd);
    SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR(on ? style | bit : style & ~bit));
}

LRESULT EditMessage(HWND hwnd, EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_GETSEL: return GetSel(e, wParam, lParam);
    case EM_SETSEL:
        // The casts through int32_t keep the sign, so a -1 passed by the caller arrives as -1 even
        // where WPARAM is 64 bits wide.
        e.edit.SetSel(long(int32_t(wParam)), long(int32_t(lParam)));
        CaretMoved(hwnd, e);
        return 0;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // TextChanged runs only when the replacement reports a change; a null text is taken as an
        // empty one.
        if (e.edit.ReplaceSelection(text ? text : "")) TextChanged(hwnd, e);
        return 0;
    }
    case EM_GETMODIFY: return e.modified;
    case EM_SETMODIFY: e.modified = wParam != 0; return 0;
    // Zero does not mean an empty box here: it selects the largest limit, 0x7FFFFFFE.
    case EM_LIMITTEXT: e.edit.SetLimit(wParam ? std::size_t(wParam) : 0x7FFFFFFE); return 0;
    case EM_GETLIMITTEXT: return LRESULT(e.edit.Limit());
    case EM_SETPASSWORDCHAR:
        // Zero turns the password style off and puts the character back to '*', so the stored
        // character is never zero after this message. CaretMoved follows because the shown text,
        // and with it the caret's place, may differ.
        e.passwordChar = char(wParam ? wParam : '*');
        SetStyleBit(hwnd, ES_PASSWORD, wParam != 0);
        CaretMoved(hwnd, e);
        return 0;
    case EM_GETPASSWORDCHAR: return (EditStyle(hwnd) & ES_PASSWORD) ? static_cast<unsigned char>(e.passwordChar) : 0;
    case EM_SETREADONLY:
        SetStyleBit(hwnd, ES_READONLY, wParam != 0);
        Repaint(hwnd);
        return 1;
    default: return 0;  // the multi-line and undo messages: not supported
    }
}

LRESULT FocusMessage(HWND hwnd, EditWindow& e, UINT msg) {
    e.focused = msg == WM_SETFOCUS;
    // Tabbing into a box selects its text, as dialogs do; a click or a
    // program giving the focus leaves the selection alone.
    if (e.focused && GetKeyState(int(VK_TAB)) < 0) e.edit.SelectAll();
    // Losing the focus during a mouse drag gives up the capture, so the box does not go on
    // receiving the mouse.
    if (!e.focused && GetCapture() == hwnd) ReleaseCapture();
    CaretMoved(hwnd, e);
    // Sent last because the parent may destroy the control while handling it, which would free
    // `e`; nothing may use `e` after this call.
    NotifyParent(hwnd, e.focused ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

LRESULT Dispatch(HWND hwnd, EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages in this range end in EditMessage: those it does not know answer 0 and never reach
    // DefWindowProcA.
    if (msg >= EM_GETSEL && msg <= EM_GETLIMITTEXT) return EditMessage(hwnd, e, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Paint(hwnd, e); return 0;
    case WM_SETTEXT: return SetText(hwnd, e, lParam);
    case WM_GETTEXT: return GetText(e, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(e.edit.Text().size());
    case WM_SIZE: CaretMoved(hwnd, e); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return FocusMessage(hwnd, e, msg);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // A key that EditKeyDown does not take falls through to DefWindowProcA.
        if (EditKeyDown(hwnd, e, wParam)) return 0;
        break;
    case WM_CHAR: EditChar(hwnd, e, static_cast<unsigned char>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: EditMouse(hwnd, e, msg, lParam); return 0;
    case WM_COPY: CopySelection(hwnd, e); return 0;
    case WM_CUT: CutSelection(hwnd, e); return 0;
    case WM_PASTE: PasteClipboard(hwnd, e); return 0;
    case WM_CLEAR: ClearSelection(hwnd, e); return 0;
    default: break;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(hwnd, e.look, msg, wParam, lParam, &result)) {
        // The common handler only stores the font and may repaint; the caret and scroll position
        // depend on character widths, so they are brought up to date here.
        if (msg == WM_SETFONT) CaretMoved(hwnd, e);
        return result;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The state is made here, not by StatefulControlProc, because the window's initial caption
        // has to be loaded into it. The message then carries on through Dispatch to
        // DefWindowProcA.
        auto* e = new EditWindow;
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName) e->edit.SetText(cs->lpszName);
        AttachState(hwnd, e);
    }
    auto* e = StateOf<EditWindow>(hwnd);
    // Covers messages that arrive before WM_NCCREATE or after the state is gone.
    if (!e) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The pointer is cleared before the delete, so a later message finds null and not freed
        // memory.
        AttachState(hwnd, nullptr);
        delete e;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return Dispatch(hwnd, *e, msg, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; without it a double click comes as two
// plain presses.
bool RegisterEditClass() { return RegisterControlClass(kEditClass, EditProc, CS_DBLCLKS | CS_GLOBALCLASS, IDC_IBEAM); }

}  // namespace platform
