#pragma once
// What a button remembers between messages, and how input changes it. The
// window procedure (Button.cpp) feeds it the mouse and key events and acts
// on the answers; painting reads it. Nothing here knows about windows.
//
// A button is pressed while the left mouse button, pressed on it, is held
// with the pointer inside, or while Space is held with the focus on it. It
// is clicked when the mouse button is released inside, or Space is
// released while it still looks pressed.

namespace platform {

struct ButtonState {
    bool checked = false;      // radio buttons: BST_CHECKED
    bool focused = false;      // between WM_SETFOCUS and WM_KILLFOCUS
    bool mouseHeld = false;    // the left button went down on it and is still down
    bool mouseInside = false;  // while held: the pointer is over the button
    bool spaceHeld = false;    // Space went down while it had the focus
    bool forcedPush = false;   // BM_SETSTATE asked for the pressed look

    // The pressed look.
    bool Pushed() const { return (mouseHeld && mouseInside) || spaceHeld || forcedPush; }

    // Each answers whether the look changed (the window repaints).
    bool MouseDown();
    bool MouseMove(bool inside);
    // Ends a mouse press; `clicked` tells whether it was released inside.
    bool MouseUp(bool inside, bool* clicked);
    bool SpaceDown();
    bool SpaceUp(bool* clicked);
    // The press is abandoned without a click (capture or focus lost).
    bool Cancel();
    bool SetFocused(bool on);
};

}  // namespace platform
