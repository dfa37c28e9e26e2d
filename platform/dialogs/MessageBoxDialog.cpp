/*
 * Builds and runs a modal message box. RunMessageBox keeps a BoxState on its stack, CreateBox
 * measures the text, places the window and hands it the state's address, and a nested message loop
 * runs until the state holds a result. The window procedure records the result through Finish and
 * leaves destruction to RunMessageBox. The query functions at the end read the same state through
 * the window handle.
 */
#include "platform/dialogs/MessageBoxDialog.h"

#include <algorithm>

#include "platform/dialogs/DialogButton.h"
#include "platform/dialogs/InformationIcon.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/DrawText.h"
#include "platform/text/Font.h"
#include "platform/text/TextOut.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace platform::dialogs {

namespace {

constexpr int kMargin = 12;
constexpr int kMaxTextWidth = 360;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr uint32_t kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr uint32_t kExStyle = WS_EX_DLGMODALFRAME;

// What a box knows while it is up; GWLP_USERDATA points to it.
struct BoxState {
    std::string text;
    BoxIcon icon = BoxIcon::None;
    RECT textRect{};  // client coordinates
    // Zero means the box is still open; a nonzero value ends the loop in RunMessageBox.
    int result = 0;
};

BoxState* StateOf(HWND hwnd) {
    // Other classes use the same slot for their own data, the dialog button for a 0 or 1, so the
    // class is checked before the value is taken as a pointer.
    if (GetClassNameA(hwnd) != kMessageBoxClass) return nullptr;
    return reinterpret_cast<BoxState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// The first result stands, and later ones are ignored.
void Finish(HWND hwnd, int result) {
    if (BoxState* state = StateOf(hwnd); state && state->result == 0) state->result = result;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (BoxState* state = StateOf(hwnd)) {
        if (state->icon == BoxIcon::Information) DrawInformationIcon(dc, POINT{kMargin, kMargin});
        RECT r = state->textRect;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextA(dc, state->text, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
    EndPaint(hwnd, &ps);
}

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // Stored this early so that messages arriving later in the creation already find the
        // state.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) Finish(hwnd, IDOK);
        return 0;
    // Not passed on to DefWindowProcA, which would destroy the window here instead of after the
    // owner is enabled again.
    case WM_CLOSE: Finish(hwnd, IDOK); return 0;
    case WM_KEYDOWN:
        // Serves the case where the box itself has the focus; the button turns its own keys into
        // WM_COMMAND.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) Finish(hwnd, IDOK);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void RegisterClasses() {
    RegisterDialogButtonClass();
    WNDCLASSA wc;
    if (GetClassInfoA(kMessageBoxClass, &wc)) return;
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kMessageBoxClass;
    RegisterClassA(&wc);
}

// The size the text takes in the dialog font: one line when it fits,
// wrapped at the widest a box grows to otherwise.
SIZE MeasureText(std::string_view text) {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, kMaxTextWidth, 0};
    // DT_CALCRECT measures without drawing. The remaining flags have to agree with those in Paint,
    // or the text would not fit the space reserved for it.
    DrawTextA(dc, text, &r, DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
    if (Width(r) > kMaxTextWidth) {
        // The first call replaced r with the size of the unwrapped text, so the width limit is set
        // again before wrapping.
        r = RECT{0, 0, kMaxTextWidth, 0};
        DrawTextA(dc, text, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
    }
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    // An empty text still takes the height of one line.
    return SIZE{Width(r), std::max(Height(r), int32_t(tm.tmHeight))};
}

// The window rectangle of a box whose client area is `client`, centred
// over the owner or the screen.
RECT Place(HWND owner, SIZE client) {
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, kStyle, false, kExStyle);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const HWND root = GetAncestor(owner, GA_ROOT);
    // A hidden or minimised owner gives no useful place, so the box is then centred on the screen.
    if (root && IsWindowVisible(root) && !IsIconic(root)) GetWindowRect(root, &area);
    const int x = area.left + (Width(area) - Width(frame)) / 2;
    const int y = area.top + (Height(area) - Height(frame)) / 2;
    // Keeps the title bar reachable: a frame 300 wide over an owner 100 wide at left 10 gives x =
    // -90, which becomes 0.
    return RECT{std::max(x, 0), std::max(y, 0), std::max(x, 0) + Width(frame), std::max(y, 0) + Height(frame)};
}

HWND CreateBox(HWND owner, std::string_view text, std::string_view caption, BoxState& state) {
    const SIZE textSize = MeasureText(text);
    // The icon stands at the top left, the text to its right.
    const bool icon = state.icon != BoxIcon::None;
    // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
    const int textLeft = icon ? kMargin + kBoxIconSize + kMargin : kMargin;
    const int contentHeight = icon ? std::max<int>(textSize.cy, kBoxIconSize) : textSize.cy;
    // Text 100 wide beside an icon needs 56 + 100 + 12 = 168; a short text still gets 75 + 24 =
    // 99, room for the button.
    const int width = std::max<int>(textLeft + textSize.cx + kMargin, kButtonWidth + 2 * kMargin);
    const int height = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;
    state.textRect = RECT{textLeft, kMargin, textLeft + textSize.cx, kMargin + textSize.cy};
    const RECT r = Place(owner, SIZE{width, height});
    // A string_view need not end in a null character, which c_str() provides.
    const std::string title(caption);
    const HWND box = CreateWindowExA(kExStyle, kMessageBoxClass, title.c_str(), kStyle, r.left, r.top, Width(r),
                                     Height(r), GetAncestor(owner, GA_ROOT), 0, &state);
    if (!box) return 0;
    // The id IDOK is what WM_COMMAND in Proc tests for and what MessageBoxButton looks up.
    CreateWindowExA(0, kDialogButtonClass, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, (width - kButtonWidth) / 2,
                    height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, box, IDOK);
    return box;
}

}  // namespace

int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, BoxIcon icon) {
    RegisterClasses();
    BoxState state;
    state.text = std::string(text);
    state.icon = icon;
    const HWND root = GetAncestor(owner, GA_ROOT);
    const HWND box = CreateBox(owner, text, caption, state);
    if (!box) return 0;
    // An owner that was already disabled, for instance by an outer box, is left so and not enabled
    // when this box ends.
    const bool disableOwner = root && IsWindowEnabled(root);
    if (disableOwner) EnableWindow(root, false);
    ShowWindow(box, SW_SHOW);
    SetFocus(MessageBoxButton(box));
    MSG msg;
    // The window test ends the loop when something else has destroyed the box, which leaves no
    // result.
    while (state.result == 0 && IsWindow(box)) {
        if (!GetMessageA(&msg, 0, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateAndDispatch(msg);
    }
    // The owner comes back before the box goes, so it takes the activation.
    if (disableOwner) EnableWindow(root, true);
    if (IsWindow(box)) {
        // Cuts the link to the local state first, so messages sent during destruction find none.
        SetWindowLongPtrA(box, GWLP_USERDATA, 0);
        DestroyWindow(box);
    }
    // A box ended by WM_QUIT or by outside destruction also answers IDOK; 0 is returned above when
    // creation fails.
    return state.result ? state.result : IDOK;
}

HWND FindMessageBox() {
    // Walks the top-level windows; StateOf rejects other classes and boxes whose state is already
    // detached.
    for (HWND h : GetChildWindows(0))
        if (StateOf(h) && IsWindowVisible(h)) return h;
    return 0;
}

std::string MessageBoxText(HWND box) {
    const BoxState* state = StateOf(box);
    return state ? state->text : std::string();
}

BoxIcon MessageBoxIcon(HWND box) {
    const BoxState* state = StateOf(box);
    return state ? state->icon : BoxIcon::None;
}

HWND MessageBoxButton(HWND box) { return StateOf(box) ? GetDlgItem(box, IDOK) : 0; }

}  // namespace platform::dialogs
