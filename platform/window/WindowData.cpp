/*
 * Reads and writes what a window record carries, by handle: fixed fields and extra bytes selected
 * by an index, named properties and the layered alpha. Functions that touch the record directly
 * give 0 or false for an unknown handle. Window text goes through messages instead, so
 * GetWindowTextString needs two sends, one for the length and one for the copy.
 */
#include "platform/window/WindowData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// The index is a byte offset to a whole LONG_PTR: with 8-byte values and 16 extra bytes, 8 fits
// and 9 does not. The sign test must come first, as -1 cast to size_t plus 8 wraps round to 7 and
// would pass.
bool ExtraFits(const Window& w, int index) {
    return index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w.extra.size();
}

// Invalidates under the old style and again under the new one, since the change may alter what the
// window covers. Only the low 32 bits of the value are kept.
LONG_PTR SetStyle(Window& w, uint32_t& field, LONG_PTR value) {
    const LONG_PTR old = LONG_PTR(field);
    InvalidateWindowArea(w);
    field = uint32_t(value);
    InvalidateWindowArea(w);
    return old;
}

}  // namespace

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    // One index serves both links: a child answers with its parent, a top-level window with its
    // owner.
    case GWLP_HWNDPARENT: return w->parent ? w->parent : w->owner;
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: break;
    }
    if (!ExtraFits(*w, index)) return 0;
    LONG_PTR value = 0;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: {
        const LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
        // A null procedure is refused: the current one stays and the call returns 0.
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return value ? old : 0;
    }
    case GWLP_HWNDPARENT: {
        const LONG_PTR old = w->owner;
        if (!w->parent) w->owner = HWND(value);
        return old;
    }
    // After the swap value holds the previous id, which is what the caller gets.
    case GWLP_ID: std::swap(w->id, value); return value;
    case GWL_STYLE: return SetStyle(*w, w->style, value);
    case GWL_EXSTYLE: return SetStyle(*w, w->exStyle, value);
    case GWLP_USERDATA: std::swap(w->userData, value); return value;
    default: break;
    }
    if (!ExtraFits(*w, index)) return 0;
    LONG_PTR old = 0;
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

bool SetWindowTextA(HWND hwnd, std::string_view text) {
    if (!Wstate().Find(hwnd)) return false;
    // A string_view need not end in NUL, while WM_SETTEXT passes a bare pointer, so a terminated
    // copy is kept alive during the send.
    const std::string copy(text);
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str())) != 0;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves an empty string behind if the window's procedure writes nothing.
    buffer[0] = '\0';
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) { return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string GetWindowTextString(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return std::string();
    std::vector<char> buffer(std::size_t(length) + 1);
    const int got = GetWindowTextA(hwnd, buffer.data(), int(buffer.size()));
    // The procedure's answer is not taken at face value: with a length of 5 the buffer has 6
    // bytes, a reply of 9 is cut to 5 and a negative one becomes 0.
    return std::string(buffer.data(), std::size_t(std::clamp(got, 0, length)));
}

bool SetPropA(HWND hwnd, std::string_view name, LONG_PTR value) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return false;
    w->props.insert_or_assign(std::string(name), value);
    return true;
}

LONG_PTR GetPropA(HWND hwnd, std::string_view name) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    auto it = w->props.find(name);
    return it == w->props.end() ? 0 : it->second;
}

LONG_PTR RemovePropA(HWND hwnd, std::string_view name) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return 0;
    auto it = w->props.find(name);
    if (it == w->props.end()) return 0;
    const LONG_PTR value = it->second;
    w->props.erase(it);
    return value;
}

bool SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    (void)key;  // colour keys are not supported; only alpha blending
    Window* w = Wstate().Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
    // Without LWA_ALPHA the window goes back to fully opaque, whatever alpha was passed.
    w->alpha = (flags & LWA_ALPHA) ? alpha : 255;
    InvalidateWindowArea(*w);
    return true;
}

bool GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
    if (key) *key = 0;
    if (alpha) *alpha = w->alpha;
    // Reports LWA_ALPHA whatever flags were last set, as only the alpha is stored.
    if (flags) *flags = LWA_ALPHA;
    return true;
}

}  // namespace platform
