/*
 * Turns mouse, Space and focus events into changes of the flags behind the pressed look.
 * LookChange compares Pushed() before and after, so under forcedPush a press alters flags yet
 * answers false; clicks come back separately.
 */
#include "platform/controls/ButtonState.h"

namespace platform {

namespace {

// Runs a change and answers whether the pressed look differs afterwards.
template <class F>
bool LookChange(ButtonState& s, F change) {
    const bool before = s.Pushed();
    change();
    return s.Pushed() != before;
}

}  // namespace

bool ButtonState::MouseDown() {
    return LookChange(*this, [this] {
        mouseHeld = true;
        mouseInside = true;
    });
}

bool ButtonState::MouseMove(bool inside) {
    if (!mouseHeld) return false;
    return LookChange(*this, [&] { mouseInside = inside; });
}

// The click is settled before the flags are cleared, and Space still being held suppresses it.
bool ButtonState::MouseUp(bool inside, bool* clicked) {
    *clicked = mouseHeld && inside && !spaceHeld;
    return LookChange(*this, [this] {
        mouseHeld = false;
        mouseInside = false;
    });
}

bool ButtonState::SpaceDown() {
    // Space is ignored during a mouse press, so one press cannot click twice.
    if (mouseHeld) return false;
    return LookChange(*this, [this] { spaceHeld = true; });
}

bool ButtonState::SpaceUp(bool* clicked) {
    *clicked = spaceHeld;
    return LookChange(*this, [this] { spaceHeld = false; });
}

bool ButtonState::Cancel() {
    return LookChange(*this, [this] {
        mouseHeld = false;
        mouseInside = false;
        spaceHeld = false;
    });
}

bool ButtonState::SetFocused(bool on) {
    if (focused == on) return false;
    focused = on;
    // Cancel's answer is dropped because the focus change itself needs a repaint.
    if (!on) Cancel();
    return true;
}

}  // namespace platform
