/*
 * Shows a track bar's position as a number in a tooltip that is moved and switched by messages.
 * CreateTrackBarTip registers a single tool, and showing or hiding it names that tool again
 * through ToolFor, so the handle and id there must stay the same across calls.
 */
#include "platform/controls/TrackBarTip.h"

#include <string>

#include "platform/controls/TooltipConstants.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

// Room the tip keeps from the thumb.
constexpr int32_t kTipOffset = 20;

TOOLINFOA ToolFor(HWND bar) {
    TOOLINFOA info;
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = bar;
    info.uId = 0;
    return info;
}

}  // namespace

HWND CreateTrackBarTip(HWND bar) {
    const HWND tip = CreateWindowExA(WS_EX_TOPMOST, kTooltipClass, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                                     0, GetAncestor(bar, GA_ROOT), 0);
    if (!tip) return 0;
    TOOLINFOA info = ToolFor(bar);
    SendMessageA(tip, TTM_ADDTOOLA, 0, LPARAM(&info));
    return tip;
}

void ShowTrackBarTip(HWND bar, HWND tip, const TrackBarGeometry& g, int32_t pos) {
    if (!tip) return;
    std::string text = std::to_string(pos);
    TOOLINFOA info = ToolFor(bar);
    // The tool info points into the local string, which must live until the last message carrying
    // it is sent.
    info.lpszText = text.data();
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, LPARAM(&info));
    const RECT thumb = g.ToClient(g.thumb);
    // With the thumb at left 100, top 50, the tip goes to (100, 30), or to (60, 50) on a vertical
    // bar.
    POINT at = g.vertical ? POINT{thumb.left - 2 * kTipOffset, thumb.top} : POINT{thumb.left, thumb.top - kTipOffset};
    ClientToScreen(bar, &at);
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageA(tip, TTM_TRACKACTIVATE, 1, LPARAM(&info));
}

void HideTrackBarTip(HWND bar, HWND tip) {
    if (!tip) return;
    TOOLINFOA info = ToolFor(bar);
    SendMessageA(tip, TTM_TRACKACTIVATE, 0, LPARAM(&info));
}

}  // namespace platform
