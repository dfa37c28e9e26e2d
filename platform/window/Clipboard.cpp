/*
 * Passes text to whichever backend is current at the call, keeping no copy.
 */
#include "platform/window/Clipboard.h"

#include "platform/window/CurrentBackend.h"

namespace platform {

void SetClipboardText(std::string_view text) { CurrentBackend().SetClipboardText(text); }

std::string GetClipboardText() { return CurrentBackend().ClipboardText(); }

}  // namespace platform
