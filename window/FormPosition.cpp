/*
 * Saves a window's position and size, or restores them, in a place chosen by the form of a key.
 * PositionStoreFor looks at the key once and returns one of three functions with the same
 * signature; its `write` argument then selects saving or restoring. Both real stores handle the
 * four bounds one at a time through GetBound and SetBound, so a value that is missing does not
 * keep the others from being restored.
 */
#include "window/FormPosition.h"

#include <string>
#include <utility>

#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/window/Geometry.h"
#include "platform/window/Styles.h"
#include "runtime/Share.h"

namespace window {

using namespace platform;

namespace {

// The backslash is part of the mark: a key that merely ends in ".ini" goes to the registry.
constexpr std::string_view kIniMark = ".ini\\";

enum class Bound { Left, Top, Width, Height };

// Gives one of the window's bounds a new value, keeping the others.
void SetBound(HWND hwnd, Bound which, int32_t value) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Width and height are kept, not the right and bottom edges: setting Left from 100 to 150 on a
    // window 400 wide moves its right edge from 500 to 550.
    int32_t x = r.left, y = r.top, w = Width(r), h = Height(r);
    switch (which) {
    case Bound::Left: x = value; break;
    case Bound::Top: y = value; break;
    case Bound::Width: w = value; break;
    case Bound::Height: h = value; break;
    }
    // SWP_NOZORDER makes the 0 for the window to insert after meaningless, and SWP_NOACTIVATE
    // keeps a restored window from taking the focus.
    SetWindowPos(hwnd, 0, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t GetBound(HWND hwnd, Bound which) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    switch (which) {
    case Bound::Left: return r.left;
    case Bound::Top: return r.top;
    case Bound::Width: return Width(r);
    default: return Height(r);
    }
}

}  // namespace

TPositionStore PositionStoreFor(std::string_view key) {
    // An empty key means the position is not kept; without this test it would reach the registry
    // store, which would use the bare "Software\" key.
    if (key.empty()) return &NoPositionStore;
    if (key.find(kIniMark) != std::string_view::npos) return &IniPositionStore;
    return &RegistryPositionStore;
}

void NoPositionStore(HWND, std::string_view, bool) {}

void RegistryPositionStore(HWND window, std::string_view key, bool write) {
    const std::string subKey = "Software\\" + std::string(key);
    static constexpr std::pair<const char*, Bound> kValues[] = {
        {"Left", Bound::Left}, {"Top", Bound::Top}, {"Height", Bound::Height}, {"Width", Bound::Width}};
    HKEY opened = 0;
    if (write) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &opened, nullptr) != ERROR_SUCCESS)
            return;
        for (const auto& [name, bound] : kValues) {
            const int32_t value = GetBound(window, bound);
            // The four raw bytes are written and read back as int32_t, so a negative coordinate,
            // as on a monitor left of the main one, survives.
            RegSetValueExA(opened, name, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4);
        }
    } else {
        // Reading opens the key without creating it: when nothing was saved yet, the window stays
        // where it is and no empty key is left behind.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
        for (const auto& [name, bound] : kValues) {
            int32_t value = 0;
            // Set anew for each value, because the query overwrites it with the length it found.
            uint32_t size = 4;
            if (RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<uint8_t*>(&value), &size) ==
                ERROR_SUCCESS)
                SetBound(window, bound, value);
        }
    }
    // Reached after saving and restoring alike; the early returns above happen only when no key
    // was opened.
    RegCloseKey(opened);
}

void IniPositionStore(HWND window, std::string_view key, bool write) {
    const std::size_t p = key.find(kIniMark);
    // Guards a direct call with another kind of key: without the mark, the sums on `p` below would
    // wrap around.
    if (p == std::string_view::npos) return;
    // The file beside the program; the key's own separators become the
    // platform's.
    std::string name(key.substr(0, p + 4));
    for (char& c : name)
        if (c == '\\') c = '/';
    const std::string file = ExecutableFolder() + name;
    // For "conf\app.ini\Main" the mark is at 8: the first 12 characters give the file
    // "conf/app.ini", and the section starts at 13 with "Main".
    const std::string section(key.substr(p + kIniMark.size()));
    static constexpr std::pair<const char*, Bound> kValues[] = {
        {"Left", Bound::Left}, {"Top", Bound::Top}, {"Width", Bound::Width}, {"Height", Bound::Height}};
    for (const auto& [keyName, bound] : kValues) {
        // Read again on each turn, so it reflects the bounds already restored.
        const int32_t current = GetBound(window, bound);
        if (write) {
            WritePrivateProfileStringA(section.c_str(), keyName, IntToStr(current).Data(), file.c_str());
        } else {
            // The current bound serves as the default, so a missing entry sets the bound to the
            // value it already has.
            SetBound(window, bound, GetPrivateProfileIntA(section.c_str(), keyName, current, file.c_str()));
        }
    }
}

}  // namespace window
