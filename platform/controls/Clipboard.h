#pragma once
// The text clipboard the edit boxes copy to and paste from. Texts are
// Windows-1251 bytes. By default the clipboard is a store inside the
// process; a display backend that has a desktop clipboard installs a
// provider (the SDL backend: SDL_SetClipboardText / SDL_GetClipboardText,
// converting to and from UTF-8), and the edit boxes then share text with
// other programs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ClipboardProvider {
    std::function<bool(std::string_view)> setText;
    std::function<std::optional<std::string>()> getText;
};

// Installs a provider; an empty one goes back to the in-process store.
void SetClipboardProvider(ClipboardProvider provider);

bool SetClipboardText(std::string_view text);
// The clipboard's text; nothing when it holds none.
std::optional<std::string> GetClipboardText();

}  // namespace platform
