#include "window/Hints.h"

#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/Tooltip.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"
#include "window/qxMainForm.h"

namespace window {

using namespace platform;

namespace {

// The tooltip window all elements share; recreated when it has gone with
// its owner.
HWND gHintWindow = 0;

HWND EnsureHintWindow() {
    if (IsWindow(gHintWindow)) return gHintWindow;
    RegisterStandardControls();
    gHintWindow =
        CreateWindowExA(WS_EX_TOPMOST, kTooltipClass, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, TQXMainForm::ApplicationWindow(), 0);
    SetWindowPos(gHintWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return gHintWindow;
}

TOOLINFOA ToolOf(HWND control) {
    TOOLINFOA tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = uintptr_t(control);
    GetClientRect(control, &tool.rect);
    return tool;
}

}  // namespace

bool SetHint(HWND control, const AnsiString& text, bool registered) {
    const HWND tips = EnsureHintWindow();
    if (!tips) return false;
    TOOLINFOA tool = ToolOf(control);
    std::string copy = text.Str();
    tool.lpszText = copy.data();
    const UINT msg = registered ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA;
    return SendMessageA(tips, msg, 0, reinterpret_cast<LPARAM>(&tool)) != 0 || registered;
}

void RemoveHint(HWND control) {
    if (!IsWindow(gHintWindow)) return;
    TOOLINFOA tool = ToolOf(control);
    SendMessageA(gHintWindow, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND HintWindow() { return IsWindow(gHintWindow) ? gHintWindow : 0; }

}  // namespace window
