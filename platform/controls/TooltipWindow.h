#pragma once
// The record behind a tooltip's handle, and showing and hiding its popup
// (Tooltip.cpp handles the messages, TooltipWindow.cpp the popup).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ToolList.h"
#include "platform/controls/TooltipPaint.h"
#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr UINT kDefaultInitialMs = 500;

struct TooltipWindow {
    ControlLookBase look;
    ToolList tools;
    std::optional<ToolKey> pending;  // the mouse rests on it: the initial delay runs
    std::optional<ToolKey> shown;    // its tip is up
    std::optional<ToolKey> tracked;  // TTM_TRACKACTIVATE turned it on
    POINT trackPoint{};
    POINT anchor{};      // screen point of the pending or shown tip
    bool active = true;  // TTM_ACTIVATE
    UINT initialMs = kDefaultInitialMs;
    UINT autopopMs = 10 * kDefaultInitialMs;
    UINT reshowMs = kDefaultInitialMs / 5;
    int32_t maxWidth = -1;
    TipLayout layout;  // of the tip on the screen
    std::string shownText;
};

inline constexpr uintptr_t kShowTimer = 1;
inline constexpr uintptr_t kPopTimer = 2;

// Puts the tip of `key` up at `anchor` (a screen point: the spot a
// balloon's stem points at, the top-left corner of a plain tip); nothing
// for a tool without text.
void ShowTip(HWND tip, TooltipWindow& t, ToolKey key, POINT anchor);
// Takes the tip down and forgets a pending one.
void HideTip(HWND tip, TooltipWindow& t);
// The initial delay ran out.
void ShowPending(HWND tip, TooltipWindow& t);
// A mouse message of a tool's window (relayed or seen through the subclass).
void RelayMouse(HWND tip, TooltipWindow& t, const MSG& msg);
// Watches `window`'s mouse messages for the tooltip `tip`.
void WatchToolWindow(HWND window, HWND tip);

}  // namespace platform
