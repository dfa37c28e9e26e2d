#pragma once
// The process-wide services: start handlers, unique numbers, and what the
// program gives the runtime at start (its message boxes, its GUI thread).

#include <cstdint>
#include <string_view>

#include "runtime/Links.h"

namespace platform {
class GuiThread;
}  // namespace platform

// Start handlers: the main form registers one; a sub-schema built later may
// add more.
void AddStartHandler(TMethod handler);
// Forgets a handler whose object is going away, so that a later walk does
// not call it. Safe during a walk: the other handlers still run once each.
void RemoveStartHandler(TMethod handler);
void RunStartHandlers();
bool Started();
void SetStarted(bool started);

// Hands out 1, 2, ... to variables that hold 0.
void NextId(int32_t& id);

// ---------------------------------------------------------------------------
// What the program gives the runtime at start

// Shows a modal box with a text, a caption and an OK button, owned by the
// application's main window, and returns when it is dismissed.
using TMessageBox = void (*)(std::string_view text, std::string_view caption);
// The program's message boxes (null: none). Without them, in a program
// without windows, a box is written to standard error as "caption: text"
// in UTF-8, as on a display that nobody attends.
void SetMessageBox(TMessageBox box);
void ShowMessageBox(std::string_view text, std::string_view caption);
// A box with the text and the caption "String-Debug".
void DebugMessage(std::string_view text);

// The GUI thread that the timer element hands its ticks to (null: there is
// none, and a hand-off does nothing). Set on the GUI thread, before a timer
// starts; the thread outlives every timer.
void SetGuiThread(platform::GuiThread* gui);
platform::GuiThread* GuiThreadOfProgram();
