#pragma once
// The text clipboard the edit boxes copy to and paste from, kept in the
// process. Texts are Windows-1251 bytes.
//
// FIXME: stands in until the window system's own clipboard (kept by the
// display backend) arrives; the two share these declarations.

#include <string>
#include <string_view>

namespace platform {

void SetClipboardText(std::string_view text);
// Empty when the clipboard holds no text.
std::string GetClipboardText();

}  // namespace platform
