#include "window/qxMainForm.h"

#include <map>
#include <string>

#include "platform/dialogs/MessageBox.h"
#include "platform/os/ExePath.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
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
constexpr const char* kApplicationClass = "QXApplication";
constexpr WPARAM kMoveByCaption = 0xF012;  // SC_MOVE + HTCAPTION

// The application window: one per program, made by the first form.
HWND gApplicationWindow = 0;

// Forms waiting for their start handler, by a number that is never reused,
// so that a start handler of a form destroyed before the start finds
// nothing to start.
std::map<uintptr_t, TQXMainForm*> gLiveForms;
uintptr_t gNextFormNumber = 1;

// The form class keeps its font (WM_SETFONT, WM_GETFONT) for the controls
// placed on it; everything else is the default procedure's.
LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    constexpr const char* kFontProp = "QXForm.Font";
    if (msg == WM_SETFONT) {
        SetPropA(hwnd, kFontProp, LONG_PTR(wParam));
        if (lParam) InvalidateRect(hwnd, nullptr, true);
        return 0;
    }
    if (msg == WM_GETFONT) return GetPropA(hwnd, kFontProp);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterClasses() {
    WNDCLASSA known;
    if (!GetClassInfoA(kFormClass, &known)) {
        WNDCLASSA form;
        form.style = CS_DBLCLKS;
        form.lpfnWndProc = &FormProc;
        form.hCursor = IDC_ARROW;
        form.lpszClassName = kFormClass;
        RegisterClassA(&form);
    }
    if (!GetClassInfoA(kApplicationClass, &known)) {
        WNDCLASSA app;
        app.lpfnWndProc = &DefWindowProcA;
        app.lpszClassName = kApplicationClass;
        RegisterClassA(&app);
    }
}

// Frame bits of each BorderStyle value: window style, extended style.
struct BorderBits {
    uint32_t style;
    uint32_t exStyle;
};
constexpr BorderBits kBorderStyles[8] = {
    {0, 0},    {0x00C20000, 0}, {0x00C70000, 0}, {0x00C00000, 0x100}, {0x00C00000, 0x80}, {0x00C40000, 0x80},
    {0, 0x01}, {0x00040000, 0},
};
constexpr uint32_t kFrameStyleMask = 0x00C70000;
constexpr uint32_t kFrameExStyleMask = 0x181;

RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Gives one of the window's bounds a new value, keeping the others.
enum class Bound { Left, Top, Width, Height };
void SetBound(HWND hwnd, Bound which, int32_t value) {
    RECT r = WindowRectOf(hwnd);
    int32_t x = r.left, y = r.top, w = Width(r), h = Height(r);
    switch (which) {
    case Bound::Left: x = value; break;
    case Bound::Top: y = value; break;
    case Bound::Width: w = value; break;
    case Bound::Height: h = value; break;
    }
    SetWindowPos(hwnd, 0, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t GetBound(HWND hwnd, Bound which) {
    const RECT r = WindowRectOf(hwnd);
    switch (which) {
    case Bound::Left: return r.left;
    case Bound::Top: return r.top;
    case Bound::Width: return Width(r);
    default: return Height(r);
    }
}

}  // namespace

TQXMainForm::TQXMainForm(HWND parent) : TQXWin(parent) {
    RegisterClasses();
    if (!IsWindow(gApplicationWindow)) {
        gApplicationWindow = CreateWindowExA(0, kApplicationClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0);
        isMainForm_ = true;
    }
    const uint32_t style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (parent ? WS_CHILD : 0);
    SetControl(CreateWindowExA(0, kFormClass, "Form", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               parent ? parent : gApplicationWindow, 0));
    ShowWindow(Control(), SW_HIDE);
    ApplyFont(MakeFont("MS Sans Serif", 8, 0, 0, 1));  // 11 pixels high at 96 dots per inch
    ownBackground_ = true;
    dockMargin_ = 0;
    if (isMainForm_) SetApplicationMainWindow(Control());

    const uintptr_t number = gNextFormNumber++;
    gLiveForms[number] = this;
    AddStartHandler(TMethod{[](void* key) {
                                const auto it = gLiveForms.find(reinterpret_cast<uintptr_t>(key));
                                if (it != gLiveForms.end()) it->second->StartHandler();
                            },
                            reinterpret_cast<void*>(number)});
}

TQXMainForm::~TQXMainForm() {
    for (auto it = gLiveForms.begin(); it != gLiveForms.end(); ++it) {
        if (it->second == this) {
            gLiveForms.erase(it);
            break;
        }
    }
    DestroyControl();
    if (isMainForm_) {
        if (ApplicationMainWindow() == Control()) SetApplicationMainWindow(0);
        DestroyWindow(gApplicationWindow);
        gApplicationWindow = 0;
    }
}

HWND TQXMainForm::ApplicationWindow() { return IsWindow(gApplicationWindow) ? gApplicationWindow : 0; }

// ---------------------------------------------------------------------------
// Operations

void TQXMainForm::Caption(const AnsiString& text) {
    SetWindowTextA(Control(), text.View());
    if (isMainForm_) SetWindowTextA(gApplicationWindow, text.View());
}

void TQXMainForm::BorderStyle(uint8_t style) {
    if (style > 7) return;
    const HWND hwnd = Control();
    const auto old = uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto oldEx = uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR((old & ~kFrameStyleMask) | kBorderStyles[style].style));
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR((oldEx & ~kFrameExStyleMask) | kBorderStyles[style].exStyle));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TQXMainForm::Icon(HICON icon) {
    SendMessageA(Control(), WM_SETICON, ICON_BIG, LPARAM(icon));
    if (isMainForm_) SendMessageA(gApplicationWindow, WM_SETICON, ICON_BIG, LPARAM(icon));
}

void TQXMainForm::HideTaskbarButton(uint8_t hide) {
    if (isMainForm_ && hide == 1)
        SetWindowLongPtrA(gApplicationWindow, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME);
}

// ---------------------------------------------------------------------------
// Setup and start

void TQXMainForm::Setup() {
    const std::string_view key = PositionKey.View();
    if (key.empty()) positionStore_ = &TQXMainForm::NoStore;
    else if (key.find(".ini\\") != std::string_view::npos) positionStore_ = &TQXMainForm::IniStore;
    else positionStore_ = &TQXMainForm::RegistryStore;

    const bool visible = Visible;
    Visible = false;
    TQXWin::Setup();
    Visible = visible;

    ownPaint_ = true;
    setupDone_ = true;
    const HWND hwnd = Control();
    const auto ex = uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    if (Opacity == 255) {
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR(ex & ~WS_EX_LAYERED));
    } else {
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, LONG_PTR(ex | WS_EX_LAYERED));
        SetLayeredWindowAttributes(hwnd, 0, Opacity, LWA_ALPHA);
    }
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
    RunStartHandlers();
}

void TQXMainForm::StartHandler() {
    FireNull(OnStart);
    if (!Visible || !IsWindow(Control())) return;
    // A form that starts minimised is shown without being activated.
    ShowWindow(Control(), !shownOnce_ && WindowState == 1 ? SW_SHOWNA : SW_SHOW);
}

void TQXMainForm::ShowHandler() {
    // Applying the window state shows the window once more from inside.
    if (inShowHandler_) return;
    if (!shownOnce_) {
        inShowHandler_ = true;
        if (WindowState == 1) ShowWindow(Control(), SW_SHOWMINNOACTIVE);
        else if (WindowState == 2) ShowWindow(Control(), SW_SHOWMAXIMIZED);
        (this->*positionStore_)(false);
        shownOnce_ = true;
        inShowHandler_ = false;
    }
    FireNull(OnShow);
}

// ---------------------------------------------------------------------------
// Messages

bool TQXMainForm::HandleMessage(MSG& msg, LRESULT& result) {
    switch (msg.message) {
    case WM_MOVE:
        if (isMainForm_) {
            const RECT r = WindowRectOf(Control());
            SetWindowPos(gApplicationWindow, 0, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (setupDone_) FireNull(OnMove);
        return false;
    case WM_SIZE:
        if (isMainForm_) {
            const RECT app = WindowRectOf(gApplicationWindow);
            SetWindowPos(gApplicationWindow, 0, 0, 0, platform::Width(WindowRectOf(Control())), platform::Height(app),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return false;
    case WM_ACTIVATE:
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
    if (userClose && PullInteger(CancelClose) != 0) {
        result = 0;
        return true;
    }
    bool handled = false;
    if (isMainForm_) {
        // Not handled: the window closes, and the program's loop ends.
        FireNull(OnClose);
        DisableEvents();
        PostQuitMessage(0);
    } else {
        // Another form only hides.
        ShowWindow(Control(), SW_HIDE);
        result = 0;
        handled = true;
    }
    (this->*positionStore_)(true);
    return handled;
}

void TQXMainForm::HandleMouseDown(const TMouseEventData& mouse) {
    if (DragByClient) {
        ReleaseCapture();
        POINT at{};
        GetCursorPos(&at);
        SendMessageA(Control(), WM_SYSCOMMAND, kMoveByCaption, LParamFromPoint(at));
    }
    TQXWin::HandleMouseDown(mouse);
}

void TQXMainForm::Paint(HDC, const RECT&) { FireInteger(OnPaint, Control()); }

// ---------------------------------------------------------------------------
// Position stores

void TQXMainForm::NoStore(bool) {}

void TQXMainForm::RegistryStore(bool write) {
    const std::string subKey = "Software\\" + PositionKey.Str();
    static constexpr std::pair<const char*, Bound> kValues[] = {
        {"Left", Bound::Left}, {"Top", Bound::Top}, {"Height", Bound::Height}, {"Width", Bound::Width}};
    HKEY key = 0;
    if (write) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        for (const auto& [name, bound] : kValues) {
            const int32_t value = GetBound(Control(), bound);
            RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4);
        }
    } else {
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
        for (const auto& [name, bound] : kValues) {
            int32_t value = 0;
            uint32_t size = 4;
            if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<uint8_t*>(&value), &size) ==
                ERROR_SUCCESS)
                SetBound(Control(), bound, value);
        }
    }
    RegCloseKey(key);
}

void TQXMainForm::IniStore(bool write) {
    const std::string keyText = PositionKey.Str();
    const std::size_t p = keyText.find(".ini\\");
    if (p == std::string::npos) return;
    // The file beside the program; the key's own separators become the
    // platform's.
    std::string name = keyText.substr(0, p + 4);
    for (char& c : name)
        if (c == '\\') c = '/';
    const std::string file = ExecutableFolder() + name;
    const std::string section = keyText.substr(p + 5);
    static constexpr std::pair<const char*, Bound> kValues[] = {
        {"Left", Bound::Left}, {"Top", Bound::Top}, {"Width", Bound::Width}, {"Height", Bound::Height}};
    for (const auto& [keyName, bound] : kValues) {
        const int32_t current = GetBound(Control(), bound);
        if (write) {
            WritePrivateProfileStringA(section.c_str(), keyName, IntToStr(current).Data(), file.c_str());
        } else {
            SetBound(Control(), bound, GetPrivateProfileIntA(section.c_str(), keyName, current, file.c_str()));
        }
    }
}
