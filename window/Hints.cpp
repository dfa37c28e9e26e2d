#include "window/Hints.h"

#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/Tooltip.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace window {

using namespace platform;

namespace {

// The shared tooltip window is kept by the window that owns it, so that it
// goes with its owner and is made again on the next use after that.
constexpr const char* kHintWindowProp = "QXHints.Window";

// The owner of the tooltip for `control`: the outermost window above it,
// which for every element on a form is the application window.
HWND HintOwnerOf(HWND control) { return GetAncestor(control, GA_ROOTOWNER); }

HWND HintWindowOf(HWND owner) {
    const auto tips = HWND(GetPropA(owner, kHintWindowProp));
    return owner && IsWindow(tips) ? tips : 0;
}

HWND EnsureHintWindow(HWND owner) {
    if (!owner) return 0;
    if (const HWND tips = HintWindowOf(owner)) return tips;
    RegisterStandardControls();
    const HWND tips = CreateWindowExA(WS_EX_TOPMOST, kTooltipClass, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, 0);
    SetWindowPos(tips, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetPropA(owner, kHintWindowProp, LONG_PTR(tips));
    return tips;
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
    const HWND tips = EnsureHintWindow(HintOwnerOf(control));
    if (!tips) return false;
    TOOLINFOA tool = ToolOf(control);
    std::string copy = text.Str();
    tool.lpszText = copy.data();
    const UINT msg = registered ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA;
    return SendMessageA(tips, msg, 0, reinterpret_cast<LPARAM>(&tool)) != 0 || registered;
}

void RemoveHint(HWND control) {
    const HWND tips = HintWindowOf(HintOwnerOf(control));
    if (!tips) return;
    TOOLINFOA tool = ToolOf(control);
    SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND HintWindow(HWND control) { return HintWindowOf(HintOwnerOf(control)); }

}  // namespace window
