#pragma once
// Sending and posting messages. SendMessageA calls the window procedure at
// once (from another thread it runs on the GUI thread while the caller
// waits). PostMessageA queues the message for the message loop
// (MessageLoop.h); any thread may post.

#include "platform/window/WindowTypes.h"

namespace platform {

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues a message (hwnd 0: a message for the thread itself, which
// DispatchMessageA drops). False for a window that does not exist.
bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Asks the loop to end: GetMessageA returns false once the messages
// posted before have been taken.
void PostQuitMessage(int exitCode);

}  // namespace platform
