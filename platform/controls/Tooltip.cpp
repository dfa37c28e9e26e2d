/*
 * Turns the tooltip's messages into changes of one TooltipWindow state: the tool list, the delays,
 * and the keys of the pending, shown and tracked tools. Mouse relays, timers and tracking messages
 * all lead to showing or hiding a tip, and edits to the tool list are followed by a check that
 * brings the pending and shown keys back in line. Tools are remembered by key rather than by
 * pointer, because the list may move its elements.
 */
#include "platform/controls/Tooltip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/controls/TooltipWindow.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Timers.h"

namespace platform {

namespace {

// What TTM_GETTEXTA and TTM_GETTOOLINFOA copy at most, NUL included.
constexpr std::size_t kTextBuffer = 80;

uint32_t StyleOf(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

const TOOLINFOA* Info(LPARAM lParam) { return reinterpret_cast<const TOOLINFOA*>(lParam); }
ToolKey KeyOf(const TOOLINFOA& info) { return ToolKey{info.hwnd, info.uId}; }

void CopyText(const std::string& text, char* out) {
    if (out == nullptr || out == LPSTR_TEXTCALLBACKA) return;
    // One byte is kept for the NUL, so at most 79 characters are copied. The message carries no
    // buffer size, so the caller must provide room for up to 80 bytes.
    const std::size_t n = std::min(text.size(), kTextBuffer - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void Paint(HWND hwnd, TooltipWindow& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    TipPicture picture;
    // Layout and text are those stored for the shown tip; the tool is not looked up again, so
    // painting does not depend on the list.
    picture.layout = t.layout;
    picture.text = t.shownText;
    picture.font = t.look.font;
    picture.maxWidth = t.maxWidth;
    picture.noPrefix = (StyleOf(hwnd) & TTS_NOPREFIX) != 0;
    PaintTip(dc, picture);
    EndPaint(hwnd, &ps);
}

// The tip of a tool that changed or went away follows it.
void ToolChanged(HWND hwnd, TooltipWindow& t, ToolKey key) {
    // A pending tool is dropped only when it is gone; one that merely changed goes on waiting for
    // its timer.
    if (t.pending == key && !t.tools.Find(key)) t.pending.reset();
    if (t.shown != key) return;
    // Showing again at the stored anchor brings in the tool's new data without moving to the
    // current pointer position.
    if (t.tools.Find(key)) ShowTip(hwnd, t, key, t.anchor);
    else HideTip(hwnd, t);
}

LRESULT ToolMessage(HWND hwnd, TooltipWindow& t, UINT msg, const TOOLINFOA& info) {
    const ToolKey key = KeyOf(info);
    Tool* tool = t.tools.Find(key);
    switch (msg) {
    case TTM_ADDTOOLA:
        t.tools.Add(info);
        // Looked up again, because `tool` was fetched before the addition and is null for a new
        // tool or may dangle after the vector grows.
        if (info.uFlags & TTF_SUBCLASS) WatchToolWindow(t.tools.Find(key)->Window(), hwnd);
        return 1;
    case TTM_SETTOOLINFOA:
        // An unknown tool is refused here, since Add would otherwise insert it.
        if (!tool) return 0;
        t.tools.Add(info);
        break;
    // Removal must precede ToolChanged, which recognises a deleted tool by its failing lookup.
    case TTM_DELTOOLA: t.tools.Remove(key); break;
    case TTM_NEWTOOLRECTA:
        // Affects later hit tests only; a tip already showing stays as it is.
        if (tool) tool->rect = info.rect;
        return 0;
    case TTM_UPDATETIPTEXTA:
        if (tool) tool->text = ToolText(info);
        break;
    default: return 0;
    }
    ToolChanged(hwnd, t, key);
    return 0;
}

LRESULT ReadTool(const TooltipWindow& t, UINT msg, LPARAM lParam) {
    auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
    // The caller's hwnd and uId select the tool, and lpszText must already point to the receiving
    // buffer, or be null to skip the text. An unknown tool gives 0 and leaves the structure
    // unchanged.
    const Tool* tool = info ? t.tools.Find(KeyOf(*info)) : nullptr;
    if (!tool) return 0;
    CopyText(tool->text, info->lpszText);
    if (msg == TTM_GETTOOLINFOA) {
        info->uFlags = tool->flags;
        info->rect = tool->rect;
        info->lParam = tool->lParam;
    }
    return 1;
}

LRESULT SetDelay(TooltipWindow& t, WPARAM which, LPARAM lParam) {
    // The sign is judged on the low 32 bits, so -1 asks for the default.
    const UINT ms = int32_t(lParam) < 0 ? kDefaultInitialMs : UINT(lParam);
    switch (which) {
    case TTDT_INITIAL: t.initialMs = int32_t(lParam) < 0 ? kDefaultInitialMs : ms; break;
    case TTDT_AUTOPOP: t.autopopMs = int32_t(lParam) < 0 ? 10 * kDefaultInitialMs : ms; break;
    case TTDT_RESHOW: t.reshowMs = int32_t(lParam) < 0 ? kDefaultInitialMs / 5 : ms; break;
    default:
        // The automatic setting, and any unrecognised selector, derives all three delays from one
        // base: 200 gives 200, 2000 and 40 ms.
        t.initialMs = ms;
        t.autopopMs = 10 * ms;
        t.reshowMs = ms / 5;
        break;
    }
    return 0;
}

LRESULT Track(HWND hwnd, TooltipWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TTM_TRACKPOSITION) {
        // Stored even when nothing is tracked, so a position sent before activation is used once
        // tracking starts.
        t.trackPoint = PointFromLParam(lParam);
        if (t.tracked && t.shown == t.tracked) ShowTip(hwnd, t, *t.tracked, t.trackPoint);
        return 0;
    }
    const TOOLINFOA* info = Info(lParam);
    if (!wParam || !info) {
        // Hides only a tip that belongs to the tracked tool; one shown because of the mouse stays.
        if (t.tracked && t.shown == t.tracked) HideTip(hwnd, t);
        t.tracked.reset();
        return 0;
    }
    t.tracked = KeyOf(*info);
    ShowTip(hwnd, t, *t.tracked, t.trackPoint);
    return 0;
}

LRESULT TipMessage(HWND hwnd, TooltipWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TTM_ADDTOOLA:
    case TTM_DELTOOLA:
    case TTM_NEWTOOLRECTA:
    case TTM_SETTOOLINFOA:
    case TTM_UPDATETIPTEXTA: return Info(lParam) ? ToolMessage(hwnd, t, msg, *Info(lParam)) : 0;
    case TTM_GETTOOLINFOA:
    case TTM_GETTEXTA: return ReadTool(t, msg, lParam);
    case TTM_GETTOOLCOUNT: return LRESULT(t.tools.Count());
    case TTM_RELAYEVENT:
        if (const MSG* m = reinterpret_cast<const MSG*>(lParam)) RelayMouse(hwnd, t, *m);
        return 0;
    case TTM_ACTIVATE:
        t.active = wParam != 0;
        // Switching off hides the tip at once; switching on only sets the flag, and no tip appears
        // from this message itself.
        if (!t.active) HideTip(hwnd, t);
        return 0;
    case TTM_SETDELAYTIME: return SetDelay(t, wParam, lParam);
    case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? t.autopopMs : wParam == TTDT_RESHOW ? t.reshowMs : t.initialMs;
    // Answers with the previous width.
    case TTM_SETMAXTIPWIDTH: return std::exchange(t.maxWidth, int32_t(lParam));
    case TTM_POP: HideTip(hwnd, t); return 0;
    default: return Track(hwnd, t, msg, wParam, lParam);  // TTM_TRACKACTIVATE, TTM_TRACKPOSITION
    }
}

// Must list each message TipMessage handles: one missing here never reaches it, and one listed
// here without a case there would be taken for TTM_TRACKACTIVATE.
bool IsTipMessage(UINT msg) {
    switch (msg) {
    case TTM_ACTIVATE:
    case TTM_SETDELAYTIME:
    case TTM_ADDTOOLA:
    case TTM_DELTOOLA:
    case TTM_NEWTOOLRECTA:
    case TTM_RELAYEVENT:
    case TTM_GETTOOLINFOA:
    case TTM_SETTOOLINFOA:
    case TTM_GETTEXTA:
    case TTM_UPDATETIPTEXTA:
    case TTM_GETTOOLCOUNT:
    case TTM_TRACKACTIVATE:
    case TTM_TRACKPOSITION:
    case TTM_GETDELAYTIME:
    case TTM_SETMAXTIPWIDTH:
    case TTM_POP: return true;
    default: return false;
    }
}

LRESULT Dispatch(HWND hwnd, TooltipWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsTipMessage(msg)) return TipMessage(hwnd, t, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Paint(hwnd, t); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
        // The show timer brings up the pending tool and the pop timer ends the tip; other timer
        // ids are swallowed.
        if (wParam == kShowTimer) ShowPending(hwnd, t);
        else if (wParam == kPopTimer) HideTip(hwnd, t);
        return 0;
    default: break;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(hwnd, t.look, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterTooltipClass() {
    return RegisterControlClass(kTooltipClass, StatefulControlProc<TooltipWindow, &Dispatch>,
                                CS_GLOBALCLASS | CS_SAVEBITS, 0);
}

}  // namespace platform
