/*
 * Works from the display's idle hook: when a message loop is about to sleep, OnIdle looks for a
 * box, records it and injects the chosen dismissal, which the box's modal loop handles afterwards.
 * The hook captures this object, so the destructor clears it.
 */
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace platform::dialogs {

MessageBoxAnswerer::MessageBoxAnswerer(headless::Display& display, Answer how) : display_(display), how_(how) {
    display_.OnIdle([this] { OnIdle(); });
}

MessageBoxAnswerer::~MessageBoxAnswerer() { display_.OnIdle(nullptr); }

void MessageBoxAnswerer::OnIdle() {
    const HWND box = FindMessageBox();
    if (!box || answered_.count(box)) return;
    // Marked first because the input is only queued: the box may still be up at the next idle and
    // must not be recorded twice.
    answered_.insert(box);
    const HWND owner = GetWindow(box, GW_OWNER);
    seen_.push_back(
        SeenMessageBox{GetWindowTextString(box), MessageBoxText(box), owner, owner != 0 && IsWindowEnabled(owner)});
    Dismiss(box);
}

void MessageBoxAnswerer::Dismiss(HWND box) {
    switch (how_) {
    case Answer::Enter: display_.PressKey(VK_RETURN); break;
    case Answer::Escape: display_.PressKey(VK_ESCAPE); break;
    case Answer::Space: display_.PressKey(VK_SPACE); break;
    case Answer::ClickOk: {
        RECT r;
        GetClientRect(MessageBoxButton(box), &r);
        // A client rectangle starts at (0, 0), so halving right and bottom gives the centre: 80 by
        // 24 is clicked at (40, 12).
        display_.Click(MessageBoxButton(box), POINT{r.right / 2, r.bottom / 2});
        break;
    }
    case Answer::CloseButton: {
        // The close button sits at the right end of the caption bar.
        RECT r;
        GetWindowRect(box, &r);
        display_.Click(POINT{r.right - kFixedFrame - 2 - kCaptionButton / 2, r.top + kFixedFrame + 2 + 6});
        break;
    }
    }
}

}  // namespace platform::dialogs
