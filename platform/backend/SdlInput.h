#pragma once
// Turning SDL input events into the window system's input: mouse motion,
// buttons and the wheel at screen coordinates, keys as Windows virtual
// keys, and typed text as Windows-1251 characters.
//
// Keys are mapped by their position (SDL scancode), as Windows virtual keys
// of letters and digits stay those of the US layout whatever layout is
// active; the characters a key types arrive separately as SDL_TEXTINPUT in
// UTF-8 and are converted to Windows-1251, unmappable characters becoming
// '?'.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/WindowTypes.h"

namespace platform {

// The virtual key of a key position; 0 for keys we have no use for.
uint32_t VirtualKeyFromScancode(SDL_Scancode scancode);

// SDL_TEXTINPUT text (UTF-8) as the Windows-1251 bytes typed.
std::string TextInputToCp1251(std::string_view utf8);

// Delivers one mouse, wheel, key or text event. `clientOrigin` is the
// screen position of the client area of the window the event came from
// (SDL reports mouse positions relative to it, in SDL window coordinates,
// `scale` of them to one of ours). False for other events.
bool DeliverSdlInput(const SDL_Event& event, POINT clientOrigin, int scale = 1);

}  // namespace platform
