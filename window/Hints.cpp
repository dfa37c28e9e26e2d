#include "window/Hints.h"

namespace window {

using namespace platform;

// FIXME: the tooltip control is not there yet; hints register nothing.
bool SetHint(HWND, const AnsiString&, bool registered) { return registered; }

void RemoveHint(HWND) {}

HWND HintWindow() { return 0; }

}  // namespace window
