#pragma once
// The clipboard, as text: what the edit control copies and pastes. The
// display backend keeps it (the desktop's clipboard under SDL, memory on
// the headless display). Texts are Windows-1251.

#include <string>
#include <string_view>

namespace platform {

void SetClipboardText(std::string_view text);
// Empty when the clipboard holds no text.
std::string GetClipboardText();

}  // namespace platform
