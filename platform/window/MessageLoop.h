#pragma once
// The message loop. It takes, in this order: calls handed over by other
// threads (served, not returned), posted messages and input in the order
// they came, the quit request, painting (the compositor composes the
// screen; WM_PAINT is sent to each window as it is drawn and never comes
// out of the queue), and due timers. With nothing to do it sleeps in the
// display backend until input arrives, another thread posts or hands over
// a call, or the next timer falls due: an idle loop uses no processor time.
// Sending and posting (SendMessage.h) come with this header.

#include "platform/window/SendMessage.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// Takes the next message for `hwnd` (0: any) in [min, max] (0, 0: any),
// waiting for one. False when the message is WM_QUIT.
bool GetMessageA(MSG* msg, HWND hwnd, UINT min, UINT max);
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
// The same without waiting: false when nothing is there.
bool PeekMessageA(MSG* msg, HWND hwnd, UINT min, UINT max, UINT removeFlags);
// Calls the procedure of the message's window (or the timer's procedure).
LRESULT DispatchMessageA(const MSG* msg);
// Waits until a message is there, without taking it.
void WaitMessage();

// Lets Tab navigation see a message, then dispatches it unless Tab moved
// the focus. Every loop of the program passes its messages through here.
void TranslateAndDispatch(const MSG& msg);
// The program's message loop: runs until WM_QUIT and returns its code.
int RunMessageLoop();
// Handles everything that is ready without waiting. False when it took a
// WM_QUIT (its code goes to `quitCode`).
bool PumpMessages(int* quitCode = nullptr);

}  // namespace platform
