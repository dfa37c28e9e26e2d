/*
 * Builds a top-level form and takes it from construction to close. The constructor creates a
 * hidden window and adds a start handler, property operations act on that window at once, and
 * Setup applies opacity and client size. Start then switches events on and runs the start
 * handlers, which show the visible forms. Showing comes back as WM_SHOWWINDOW, where ShowHandler
 * applies the initial state and fires OnShow. application_ is set only in a form that created the
 * application window, and it decides whether closing ends the program or merely hides the form.
 */
#include "window/qxMainForm.h"

#include <string>

#include "platform/window/ClassTable.h"
#include "platform/window/Cursor.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

using namespace platform;

namespace {

constexpr const char* kFormClass = "QXForm";
// SC_MOVE with the caption's hit code in its low bits (0xF010 + 2 = 0xF012) starts a move that
// follows the mouse, as if the caption were dragged.
constexpr WPARAM kMoveByCaption = SC_MOVE + WPARAM(HTCAPTION);

// The form class keeps its font (WM_SETFONT, WM_GETFONT) for the controls
// placed on it; everything else is the default procedure's.
LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    constexpr const char* kFontProp = "QXForm.Font";
    if (msg == WM_SETFONT) {
        SetPropA(hwnd, kFontProp, LONG_PTR(wParam));
        if (lParam) InvalidateRect(hwnd, nullptr, true);
        return 0;
    }
    // A form that was never given a font answers 0, which stands for the system font.
    if (msg == WM_GETFONT) return GetPropA(hwnd, kFontProp);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterFormClass() {
    WNDCLASSA known;
    // A class name can be registered only once, so later forms reuse the first registration.
    if (GetClassInfoA(kFormClass, &known)) return;
    WNDCLASSA form;
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = &FormProc;
    form.hCursor = IDC_ARROW;
    form.lpszClassName = kFormClass;
    RegisterClassA(&form);
}

// Frame bits of each BorderStyle value: window style, extended style.
struct BorderBits {
    uint32_t style;
    uint32_t exStyle;
};
constexpr BorderBits kBorderStyles[8] = {
    {0, 0},                                                             // no caption, no frame
    {WS_CAPTION | WS_MINIMIZEBOX, 0},                                   // fixed size
    {WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},  // sizeable
    {WS_CAPTION, WS_EX_WINDOWEDGE},                                     // fixed size
    {WS_CAPTION, WS_EX_TOOLWINDOW},                                     // fixed size
    {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},                     // sizeable
    {0, WS_EX_DLGMODALFRAME},                                           // no caption
    {WS_THICKFRAME, 0},                                                 // sizeable, no caption
};
// The bits BorderStyle replaces. Others, such as WS_CLIPCHILDREN and WS_SYSMENU, keep their value
// when the frame changes.
constexpr uint32_t kFrameStyleMask = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr uint32_t kFrameExStyleMask = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace

TQXMainForm::TQXMainForm(HWND parent) : TQXWin(parent) {
    RegisterFormClass();
    // A form that finds an application window leaves application_ empty and, unless it has a
    // parent, is owned by that window. Otherwise it creates one and acts as the main form.
    HWND owner = window::TApplicationWindow::Find();
    if (!owner) {
        application_ = std::make_unique<window::TApplicationWindow>();
        owner = application_->Handle();
    }
    const uint32_t style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (parent ? WS_CHILD : 0);
    SetControl(CreateWindowExA(0, kFormClass, "Form", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               parent ? parent : owner, 0));
    ShowWindow(Control(), SW_HIDE);
    ApplyFont(MakeFont("MS Sans Serif", 8, 0, 0, 1));  // 11 pixels high at 96 dots per inch
    ownBackground_ = true;
    dockMargin_ = 0;
    if (application_) SetApplicationMainWindow(Control());
    // The destructor takes it back: a form destroyed before the start
    // leaves nothing behind to start.
    AddStartHandler(MakeMethod<&TQXMainForm::StartHandler>(this));
}

TQXMainForm::~TQXMainForm() {
    RemoveStartHandler(MakeMethod<&TQXMainForm::StartHandler>(this));
    // Has to come before application_ is released: the application window can own this one, and
    // destroying an owner destroys its owned windows too.
    DestroyControl();
    if (application_) {
        if (ApplicationMainWindow() == Control()) SetApplicationMainWindow(0);
        application_.reset();
    }
}

// ---------------------------------------------------------------------------
// Operations

void TQXMainForm::Caption(const AnsiString& text) {
    SetWindowTextA(Control(), text.View());
    if (application_) SetWindowTextA(application_->Handle(), text.View());
}

void TQXMainForm::BorderStyle(uint8_t style) {
    // kBorderStyles has eight entries, so a larger value is ignored and the frame stays as it was.
    if (style > 7) return;
    const HWND hwnd = Control();
    const auto old = uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto oldEx = uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR((old & ~kFrameStyleMask) | kBorderStyles[style].style));
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR((oldEx & ~kFrameExStyleMask) | kBorderStyles[style].exStyle));
    // New frame bits take effect only once SWP_FRAMECHANGED makes the window recalculate its
    // frame; the other flags keep position, size, order and activation.
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TQXMainForm::Icon(HICON icon) {
    SendMessageA(Control(), WM_SETICON, ICON_BIG, LPARAM(icon));
    if (application_) SendMessageA(application_->Handle(), WM_SETICON, ICON_BIG, LPARAM(icon));
}

void TQXMainForm::HideTaskbarButton(uint8_t hide) {
    if (application_ && hide == 1)
        SetWindowLongPtrA(application_->Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME);
}

// ---------------------------------------------------------------------------
// Setup and start

void TQXMainForm::Setup() {
    // Chosen once from PositionKey, so the key must be assigned before Setup. Until then
    // StorePosition calls NoPositionStore.
    positionStore_ = window::PositionStoreFor(PositionKey.View());

    const bool visible = Visible;
    // Held false while the base sets up, so that showing is left to StartHandler, which reads the
    // value restored below.
    Visible = false;
    TQXWin::Setup();
    Visible = visible;

    ownPaint_ = true;
    // From here on WM_MOVE fires OnMove; moves during construction and the base's Setup stay
    // silent.
    setupDone_ = true;
    const HWND hwnd = Control();
    const auto ex = uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    if (Opacity == 255) {
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR(ex & ~WS_EX_LAYERED));
    } else {
        // The layered bit must be set before SetLayeredWindowAttributes can apply the alpha. An
        // Opacity of 128 gives about half transparency.
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR(ex | WS_EX_LAYERED));
        SetLayeredWindowAttributes(hwnd, 0, Opacity, LWA_ALPHA);
    }
    // Width and Height here mean the client area, and a value of 0 or less keeps the current
    // extent: Width 400 and Height 0 on a 300x200 client give 400x200. AdjustWindowRectEx then
    // adds the frame, so this must follow the style changes above.
    if (ClientSize) {
        RECT client{};
        GetClientRect(hwnd, &client);
        if (Width > 0) client.right = Width;
        if (Height > 0) client.bottom = Height;
        AdjustWindowRectEx(&client, uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)), false,
                           uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
        SetWindowPos(hwnd, 0, 0, 0, platform::Width(client), platform::Height(client),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TQXMainForm::Start() {
    // The application window stays hidden: here it carries no taskbar
    // button, and a shown top-level window would be a desktop window of its
    // own.
    EnableEvents();
    // Dispatch has to be on by now, because StartHandler begins by firing OnStart.
    RunStartHandlers();
}

void TQXMainForm::StartHandler() {
    FireNull(OnStart);
    // Checked after OnStart, whose receivers may have destroyed the window.
    if (!Visible || !IsWindow(Control())) return;
    // A form that starts minimised is shown without being activated.
    ShowWindow(Control(), !shownOnce_ && WindowState == 1 ? SW_SHOWNA : SW_SHOW);
}

void TQXMainForm::ShowHandler() {
    // Applying the window state shows the window once more from inside.
    if (inShowHandler_) return;
    // On the first show the window state is applied before the position store is called with write
    // false. shownOnce_ is set before OnShow fires, so its receivers already see ShownOnce() as
    // true.
    if (!shownOnce_) {
        inShowHandler_ = true;
        if (WindowState == 1) ShowWindow(Control(), SW_SHOWMINNOACTIVE);
        else if (WindowState == 2) ShowWindow(Control(), SW_SHOWMAXIMIZED);
        StorePosition(false);
        shownOnce_ = true;
        inShowHandler_ = false;
    }
    FireNull(OnShow);
}

// ---------------------------------------------------------------------------
// Messages

bool TQXMainForm::HandleMessage(MSG& msg, LRESULT& result) {
    // Returning false leaves the message to default processing. WM_MOVE, WM_SIZE, WM_ACTIVATE and
    // WM_CLOSE return here without reaching TQXWin::HandleMessage; WM_SHOWWINDOW and the rest go
    // on to it.
    switch (msg.message) {
    case WM_MOVE:
        if (application_) {
            const RECT r = WindowRectOf(Control());
            SetWindowPos(application_->Handle(), 0, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (setupDone_) FireNull(OnMove);
        return false;
    case WM_SIZE:
        if (application_) {
            const HWND app = application_->Handle();
            // The application window takes the form's width but keeps its own height.
            SetWindowPos(app, 0, 0, 0, platform::Width(WindowRectOf(Control())), platform::Height(WindowRectOf(app)),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return false;
    case WM_ACTIVATE:
        // Only the low word tells activation from deactivation; the high word carries the
        // minimised state and would make a test of the whole value wrong.
        if (LOWORD(msg.wParam) != 0) FireNull(OnActivate);
        else FireNull(OnDeactivate);
        return false;
    case WM_CLOSE: return CloseSequence(msg.lParam == 0, result);
    case WM_SHOWWINDOW:
        if (msg.wParam) ShowHandler();
        break;
    default: break;
    }
    return TQXWin::HandleMessage(msg, result);
}

bool TQXMainForm::CloseSequence(bool userClose, LRESULT& result) {
    // Only a WM_CLOSE with lParam 0 counts as a user close and asks CancelClose. A veto reports
    // the message as handled, so the window stays open and no position is stored.
    if (userClose && PullInteger(CancelClose) != 0) {
        result = 0;
        return true;
    }
    bool handled = false;
    if (application_) {
        // Not handled: the window closes, and the program's loop ends.
        FireNull(OnClose);
        // Comes after OnClose, which could not reach its receivers once dispatch is off.
        DisableEvents();
        PostQuitMessage(0);
    } else {
        // Another form only hides.
        ShowWindow(Control(), SW_HIDE);
        result = 0;
        handled = true;
    }
    // The window still exists on both paths: the main form is destroyed only by the default
    // processing that follows a false return.
    StorePosition(true);
    return handled;
}

void TQXMainForm::HandleMouseDown(const TMouseEventData& mouse) {
    if (DragByClient) {
        // The move needs the mouse for itself, so any capture is given up first. SendMessageA
        // returns when the drag is over, and only then does the base see the press.
        ReleaseCapture();
        POINT at{};
        GetCursorPos(&at);
        SendMessageA(Control(), WM_SYSCOMMAND, kMoveByCaption, LParamFromPoint(at));
    }
    TQXWin::HandleMouseDown(mouse);
}

// Draws nothing itself; receivers of OnPaint get the window handle, not the device context.
void TQXMainForm::Paint(HDC, const RECT&) { FireInteger(OnPaint, Control()); }

// ---------------------------------------------------------------------------
// Position store

void TQXMainForm::StorePosition(bool write) { positionStore_(Control(), PositionKey.View(), write); }
