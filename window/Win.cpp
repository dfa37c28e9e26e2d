/*
 * Turns an element's properties into a live control and routes that control's messages through the
 * element. Setup applies the properties and puts WindowProc in front of the control's own
 * procedure; from then on Dispatch offers messages to the filter, then to the key, mouse, paint
 * and cursor steps, and passes on what is left. Window properties lead from a handle to its
 * element and to the previous procedure, which is how parents and children find each other. Key
 * down and character handling share keyOverride_, and mouse events share lastShift_. Destruction
 * cuts the link to the element before the window goes.
 */
#include "window/Win.h"

#include "platform/controls/Button.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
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
#include "platform/window/TabNavigation.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "window/Hints.h"
#include "window/ParentHook.h"

using namespace platform;

namespace {

// The element behind a window, and the procedure the element's own was
// installed in front of (kept until the window is gone, so that messages
// still pass through after the element has let go).
constexpr const char* kElementProp = "QXWin";
constexpr const char* kProcProp = "QXWin.Proc";

// The key-state word of a mouse message has no bit for Alt, so it is read from the keyboard state;
// 0x8000 is set while the key is down.
uint32_t AltBit() { return (GetKeyState(int(VK_MENU)) & 0x8000) ? 0x20 : 0; }

// Bits are removed before others are added, so a bit given in both ends up set.
void ChangeStyle(HWND hwnd, int index, uint32_t remove, uint32_t add) {
    const auto old = uint32_t(GetWindowLongPtrA(hwnd, index));
    SetWindowLongPtrA(hwnd, index, LONG_PTR((old & ~remove) | add));
}

}  // namespace

TQXWin::TQXWin(HWND parent) : parent_(parent) {
    // The parent's colour is found only once the parent element has installed its handlers; before
    // that, or under a plain window, the button face colour is used.
    const TQXWin* owner = FromHandle(parent);
    Color = owner ? owner->Color : SysColorRef(COLOR_BTNFACE);
}

TQXWin::~TQXWin() {
    // The control goes first, since it may still be using the font and the brush deleted below.
    DestroyControl();
    if (ownFont_) DeleteObject(ownFont_);
    if (brush_) DeleteObject(brush_);
}

TQXWin* TQXWin::FromHandle(HWND hwnd) {
    return hwnd ? reinterpret_cast<TQXWin*>(GetPropA(hwnd, kElementProp)) : nullptr;
}

void TQXWin::DestroyControl() {
    if (!control_) return;
    const HWND control = control_;
    // With the property gone, messages sent during DestroyWindow take the fallback path in
    // WindowProc and no longer reach this element, which may be halfway through its destructor.
    // ControlDestroyed is then not called either, so the flag is set by hand below.
    if (installed_) {
        RemovePropA(control, kElementProp);
        installed_ = false;
    }
    // The tool is found through the control's owner chain and client area, so it has to be removed
    // while the window still exists.
    if (hintRegistered_ && !controlDestroyed_) window::RemoveHint(control);
    hintRegistered_ = false;
    if (!controlDestroyed_) {
        ShowWindow(control, SW_HIDE);
        DestroyWindow(control);
        controlDestroyed_ = true;
    }
}

// ---------------------------------------------------------------------------
// Points

void TQXWin::SetEnabled(TData& data, uint16_t) {
    // Stored even without a control, so that Setup applies it later.
    Enabled = IsTrue(data);
    if (control_) EnableWindow(control_, Enabled);
}

void TQXWin::Handle(TData& data, uint16_t) { MakeInteger(control_, data); }

// ---------------------------------------------------------------------------
// Setup

void TQXWin::Setup() {
    if (!control_) return;
    // The handlers are not installed yet, so this first placement does not fire OnResize.
    SetWindowPos(control_, 0, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyEdge();
    if (Transparent) ChangeStyle(control_, GWL_EXSTYLE, 0, WS_EX_TRANSPARENT);
    EnableWindow(control_, Enabled);
    if (Flat) ChangeStyle(control_, GWL_STYLE, 0, BS_FLAT);
    ApplyFontProperty();
    ApplyTabOrder();
    if (!Hint.Empty()) hintRegistered_ = window::SetHint(control_, Hint, hintRegistered_);
    InstallHandlers();
    // Must follow InstallHandlers: ArrangeDocked finds an element through the window property set
    // there and would skip this one otherwise.
    if (Align != 0) window::ArrangeDocked(parent_);
    SetWindowPos(control_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Hiding first makes a control that was created visible end up hidden when Visible is false.
    ShowWindow(control_, SW_HIDE);
    if (Visible) ShowWindow(control_, SW_SHOW);
}

void TQXWin::ApplyEdge() {
    if (Edge > 1) return;
    // 0: the sunken client edge instead of a line; 1: the line instead.
    const bool sunken = Edge == 0;
    ChangeStyle(control_, GWL_STYLE, sunken ? WS_BORDER : 0, sunken ? 0 : WS_BORDER);
    ChangeStyle(control_, GWL_EXSTYLE, sunken ? 0 : WS_EX_CLIENTEDGE, sunken ? WS_EX_CLIENTEDGE : 0);
    // Windows keeps using the old frame after a change of border styles until SWP_FRAMECHANGED
    // makes it recalculate; position, size and Z order stay untouched.
    SetWindowPos(control_, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TQXWin::ApplyFontProperty() {
    if (!ParentFont) {
        ApplyFont(Font);
        return;
    }
    // The parent's font is borrowed, not owned, so it is not kept in ownFont_. The element's
    // earlier font is deleted once the control has stopped using it.
    const auto parentFont = reinterpret_cast<HFONT>(SendMessageA(parent_, WM_GETFONT, 0, 0));
    SendMessageA(control_, WM_SETFONT, reinterpret_cast<WPARAM>(parentFont), 1);
    if (ownFont_) DeleteObject(ownFont_);
    ownFont_ = nullptr;
    const TQXWin* owner = FromHandle(parent_);
    SetTextColor(owner ? owner->TextColor() : Font.Color);
}

void TQXWin::ApplyFont(const TFontRec& font) { ApplyFont(font, PointsToHeight(font.Size)); }

void TQXWin::ApplyFont(const TFontRec& font, int32_t height) {
    HFONT made = CreateFontFromStyle(font.Name.View(), height, font.Style, font.CharSet);
    // A control keeps the font handle it is given without copying the font, so the new one is set
    // before the old one is deleted.
    SendMessageA(control_, WM_SETFONT, reinterpret_cast<WPARAM>(made), 1);
    if (ownFont_) DeleteObject(ownFont_);
    ownFont_ = made;
    SetTextColor(font.Color);
}

void TQXWin::SetTextColor(COLORREF color) {
    // The colour takes effect at the repaint requested here, when the parent's hook asks
    // ControlColor for it.
    textColor_ = color;
    if (control_) InvalidateRect(control_, nullptr, true);
}

// A positive order makes the control a Tab stop, a negative one is passed on as -1 whatever its
// value, and 0 leaves the control as it was created.
void TQXWin::ApplyTabOrder() {
    if (TabOrder > 0) {
        // Tab and Shift+Tab are the keys that move the focus on: the window
        // system's Tab navigation needs nothing more than the Tab stop.
        ChangeStyle(control_, GWL_STYLE, 0, WS_TABSTOP);
        SetTabOrder(control_, TabOrder);
    } else if (TabOrder < 0) {
        SetTabOrder(control_, -1);
    }
}

void TQXWin::InstallHandlers() {
    // Run this once per control: a second run would read back WindowProc as its own previous
    // procedure, and calls would loop. Both properties are set before the swap because WindowProc
    // depends on them. With a parent of 0, HookParent installs nothing.
    previousProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control_, GWLP_WNDPROC));
    SetPropA(control_, kProcProp, reinterpret_cast<LONG_PTR>(previousProc_));
    SetPropA(control_, kElementProp, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TQXWin::WindowProc));
    window::HookParent(parent_);
    installed_ = true;
}

LRESULT TQXWin::ControlColor(HDC dc) {
    if (dc) {
        platform::SetTextColor(dc, ResolveColor(textColor_));
        SetBkColor(dc, ResolveColor(Color));
    }
    if (Transparent) return reinterpret_cast<LRESULT>(GetStockBrush(NULL_BRUSH));
    // The brush stays owned by the element and is reused until Color changes, since the asker of a
    // WM_CTLCOLOR* question does not free the brush it gets.
    if (!brush_ || brush_->Color() != Color) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(Color);
    }
    return reinterpret_cast<LRESULT>(brush_);
}

// ---------------------------------------------------------------------------
// Message handling

LRESULT TQXWin::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (TQXWin* self = FromHandle(hwnd)) return self->Dispatch(msg, wParam, lParam);
    // Reached when the element has let go of a window that still receives messages. The procedure
    // is read before WM_NCDESTROY removes the property, so that last message is still passed on.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kProcProp));
    if (msg == WM_NCDESTROY) RemovePropA(hwnd, kProcProp);
    return previous ? CallWindowProcA(previous, hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT TQXWin::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Held in locals so that the closing call reads no members, whatever the handlers have changed
    // by then.
    const HWND hwnd = control_;
    const WNDPROC previous = previousProc_;
    // The window's last message skips the filter. Clearing installed_ and marking the control as
    // destroyed keeps DestroyControl from touching the dead handle later.
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kElementProp);
        RemovePropA(hwnd, kProcProp);
        installed_ = false;
        ControlDestroyed();
        return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
    }
    MSG m{hwnd, msg, wParam, lParam, 0, {}};
    LRESULT result = 0;
    // The filter may change m.wParam and m.lParam, and the steps below use the changed values. A
    // changed m.message has no effect, because they go on using msg.
    if (HandleMessage(m, result)) return result;
    if (DispatchInput(msg, m.wParam, m.lParam)) return 0;
    switch (msg) {
    case WM_SIZE: HandleResize(); break;
    case WM_PAINT:
        if (!ownPaint_) break;
        // BeginPaint inside PaintNow validates the window; without it WM_PAINT would keep coming
        // back.
        PaintNow();
        return 0;
    case WM_ERASEBKGND:
        if (!ownBackground_ || !m.wParam) break;
        {
            RECT client{};
            GetClientRect(hwnd, &client);
            FillSolidRect(reinterpret_cast<HDC>(m.wParam), client, Color);
        }
        return 1;
    case WM_SETCURSOR:
        // A child's WM_SETCURSOR is offered to its parent first, with the child in wParam; without
        // the handle check this cursor would replace the child's.
        if (Cursor == 0 || HWND(m.wParam) != hwnd || LOWORD(m.lParam) != HTCLIENT) break;
        SetCursor(Cursor);
        return 1;
    default: break;
    }
    return CallWindowProcA(previous, hwnd, msg, m.wParam, m.lParam);
}

// Keys and the mouse; true when the message is swallowed.
bool TQXWin::DispatchInput(UINT msg, WPARAM& wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto key = int32_t(wParam);
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) KeyDown(key);
        else KeyUp(key);
        if (key == 0) return true;
        // wParam refers to the caller's message, so a key of 65 that a handler replaced with 66
        // reaches the control's own procedure as 66.
        wParam = WPARAM(uint32_t(key));
        return false;
    }
    case WM_CHAR: {
        auto ch = uint8_t(wParam);
        Char(ch);
        if (ch == 0) return true;
        wParam = ch;
        return false;
    }
    default: return DispatchMouse(msg, wParam, lParam);
    }
}

bool TQXWin::DispatchMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Shift starts from the low word alone; the wheel case below rebuilds it with the distance.
    // The function returns false in all cases, so mouse messages go on to the control as well.
    TMouseEventData mouse{0, uint32_t(LOWORD(wParam)) | AltBit(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDOWN:
        mouse.Button = 1;
        HandleMouseDown(mouse);
        break;
    case WM_RBUTTONDOWN:
        mouse.Button = 2;
        HandleMouseDown(mouse);
        break;
    case WM_MBUTTONDOWN:
        mouse.Button = 3;
        HandleMouseDown(mouse);
        break;
    case WM_LBUTTONUP:
        mouse.Button = 1;
        HandleMouseUp(mouse);
        break;
    case WM_RBUTTONUP:
        mouse.Button = 2;
        HandleMouseUp(mouse);
        break;
    case WM_MBUTTONUP:
        mouse.Button = 3;
        HandleMouseUp(mouse);
        break;
    case WM_MOUSEMOVE: HandleMouseMove(mouse); break;
    // Windows sends this in place of the second button-down message, so that press fires
    // OnDblClick and not OnMouseDown. The codes match Button - 1 elsewhere, and the last mouse
    // state is not updated.
    case WM_LBUTTONDBLCLK: FireInteger(OnDblClick, 0); break;
    case WM_RBUTTONDBLCLK: FireInteger(OnDblClick, 1); break;
    case WM_MBUTTONDBLCLK: FireInteger(OnDblClick, 2); break;
    case WM_MOUSEWHEEL: {
        // The distance stays in the high word; the position comes in screen
        // coordinates.
        POINT at = PointFromLParam(lParam);
        ScreenToClient(control_, &at);
        mouse.Shift = (uint32_t(wParam) & 0xFFFF0000u) | uint32_t(LOWORD(wParam)) | AltBit();
        mouse.X = at.x;
        mouse.Y = at.y;
        HandleMouseWheel(mouse);
        break;
    }
    default: break;
    }
    return false;
}

void TQXWin::PaintNow() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control_, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(control_, &client);
    Paint(dc, client);
    EndPaint(control_, &ps);
}

void TQXWin::HandleNotify(uint16_t) {}

void TQXWin::Paint(HDC dc, const RECT& client) { FillSolidRect(dc, client, Color); }

// ---------------------------------------------------------------------------
// The key chain

TQXWin* TQXWin::KeyParent() const {
    if (!KeysToParent) return nullptr;
    // Looks at the immediate parent window only: a plain window in between ends the chain, even if
    // an element lies further out.
    TQXWin* parent = FromHandle(parent_);
    return parent && parent->installed_ ? parent : nullptr;
}

void TQXWin::KeyDown(int32_t& key) {
    if (TQXWin* parent = KeyParent()) {
        // The recursion lets the outermost element handle the key first, and each inner one then
        // sees the key as the outer ones left it. A 0 ends the chain.
        parent->KeyDown(key);
        if (key == 0) return;
    }
    // -1 means no override, so an answer left from an earlier key cannot leak into this one.
    keyOverride_ = -1;
    HandleKeyDown(key);
    if (keyOverride_ >= 0) key = keyOverride_;
    else if (key == 0) keyOverride_ = 0;
}

void TQXWin::KeyUp(int32_t& key) {
    if (TQXWin* parent = KeyParent()) {
        parent->KeyUp(key);
        if (key == 0) return;
    }
    // This also ends the swallowing that a key down may have started. A key set to 0 directly is
    // not recorded here, as no character follows a key up.
    keyOverride_ = -1;
    HandleKeyUp(key);
    if (keyOverride_ >= 0) key = keyOverride_;
}

void TQXWin::Char(uint8_t& ch) {
    if (TQXWin* parent = KeyParent()) {
        parent->Char(ch);
        if (ch == 0) return;
    }
    // A key swallowed at key down left the override at 0: its character
    // goes the same way.
    if (keyOverride_ != 0) {
        // Drops a replacement left by the key down, for example 66, so that it does not overwrite
        // the character as well; only an override set during HandleChar counts below.
        keyOverride_ = -1;
        HandleChar(ch);
    }
    if (keyOverride_ >= 0) ch = uint8_t(keyOverride_ & 0xFF);
}

// ---------------------------------------------------------------------------
// Base virtual operations

void TQXWin::HandleKeyDown(int32_t& key) { FireInteger(OnKeyDown, key); }

void TQXWin::HandleKeyUp(int32_t& key) { FireInteger(OnKeyUp, key); }

void TQXWin::HandleChar(uint8_t& ch) {
    const char text[1] = {char(ch)};
    // The length is given explicitly because the buffer has no terminating zero.
    FireString(OnChar, AnsiString(std::string_view(text, 1)));
}

void TQXWin::Store(const TMouseEventData& mouse) {
    lastButton_ = mouse.Button;
    lastShift_ = mouse.Shift;
    // Packs X into the low and Y into the high 16 bits. The casts to 16 bits keep a negative X out
    // of the upper half: X -1 and Y 2 give 0x0002FFFF.
    lastPosition_ = int32_t(uint32_t(uint16_t(mouse.X)) | (uint32_t(uint16_t(mouse.Y)) << 16));
}

void TQXWin::HandleMouseDown(const TMouseEventData& mouse) {
    Store(mouse);
    // Buttons 1 to 3 go out as 0 to 2. The event fires before the capture is taken.
    FireInteger(OnMouseDown, mouse.Button - 1);
    if (MouseCapture && control_) {
        ReleaseCapture();
        SetCapture(control_);
    }
}

void TQXWin::HandleMouseMove(const TMouseEventData& mouse) {
    // The code comes from the key state of the event before this one.
    int32_t code = -1;
    // Must run before Store overwrites lastShift_. The match is exact: a left press stores 1 and
    // the next move reports 0, but with Alt held the stored 0x21 matches no case and gives -1.
    switch (lastShift_) {
    case MK_LBUTTON: code = 0; break;
    case MK_RBUTTON: code = 1; break;
    case MK_MBUTTON: code = 2; break;
    default: break;
    }
    Store(mouse);
    FireInteger(OnMouseMove, code);
}

void TQXWin::HandleMouseUp(const TMouseEventData& mouse) {
    Store(mouse);
    FireInteger(OnMouseUp, mouse.Button - 1);
    if (MouseCapture) ReleaseCapture();
}

void TQXWin::HandleMouseWheel(const TMouseEventData& mouse) {
    Store(mouse);
    // Taken as signed: a high word of 0x0078 gives 120, and 0xFF88 gives -120.
    FireInteger(OnMouseWheel, int16_t(uint16_t(mouse.Shift >> 16)));
}

bool TQXWin::HandleMessage(MSG& msg, LRESULT& result) {
    // The focus events fire from this base filter, so an override of HandleMessage has to call it
    // to keep them. They do not count as handled by themselves.
    if (msg.message == WM_SETFOCUS) FireNull(OnSetFocus);
    else if (msg.message == WM_KILLFOCUS) FireNull(OnKillFocus);
    // The handler gets the addresses of the message and the result as integers, so it can change
    // both in place; they are valid during this call only.
    return CallIfAssigned(MessageHandler, reinterpret_cast<intptr_t>(&msg), reinterpret_cast<intptr_t>(&result)) != 0;
}

// DestroyControl checks this flag and then leaves out removing the hint, hiding the window and
// destroying it.
void TQXWin::ControlDestroyed() { controlDestroyed_ = true; }

void TQXWin::HandleResize() { FireNull(OnResize); }
