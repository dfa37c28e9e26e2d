#pragma once
// Where a form keeps its position and size between runs, named by the
// form's PositionKey: nowhere (an empty key), an INI file beside the
// program ("settings.ini\Main": the file settings.ini, section Main; the
// ".ini\" compared case-sensitively), or the registry stand-in under
// HKEY_CURRENT_USER\Software (any other key: "Example\Window").
//
// A store reads (write false) the saved values and applies each one at
// once, keeping the window's other bounds, or writes (write true) the
// window's current ones. What cannot be opened, read or written is
// skipped: the window keeps the bounds it has.

#include <string_view>

#include "platform/window/WindowTypes.h"

namespace window {

using TPositionStore = void (*)(platform::HWND window, std::string_view key, bool write);

// The store that `key` names.
TPositionStore PositionStoreFor(std::string_view key);

// Does nothing.
void NoPositionStore(platform::HWND window, std::string_view key, bool write);
// The DWORD values "Left", "Top", "Height", "Width" of the key
// "Software\" + `key`.
void RegistryPositionStore(platform::HWND window, std::string_view key, bool write);
// The keys "Left", "Top", "Width", "Height" (decimal), in the section after
// ".ini\" of the file the key names up to ".ini", in the program's folder.
// A key read from the file defaults to the window's current value.
void IniPositionStore(platform::HWND window, std::string_view key, bool write);

}  // namespace window
