#pragma once
// A small stand-in for the Windows registry: the current user's keys and
// values, kept in one text file under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config) as "Vevidadido/registry.reg". The file
// reads like a .reg export:
//
//     [HKEY_CURRENT_USER\Software\Example\Window]
//     "Left"=dword:00000014
//     "Caption"=hex(1):46,6f,72,6d
//
// Only HKEY_CURRENT_USER exists. Key and value names compare without regard
// to ASCII case. The file is read when a key is opened and written after
// every change, so the store survives the program without a flush.

#include <cstdint>
#include <string>

namespace platform {

using HKEY = uintptr_t;
using LSTATUS = int32_t;

inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;

// Results.
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;

// Access rights (kept, not enforced beyond read against write).
inline constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr uint32_t KEY_READ = 0x20019;
inline constexpr uint32_t KEY_WRITE = 0x20006;
inline constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

// Options of RegCreateKeyExA and its disposition answers.
inline constexpr uint32_t REG_OPTION_NON_VOLATILE = 0;
inline constexpr uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// Value types.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// Opens an existing key below `parent` (a predefined key or an open one).
LSTATUS RegOpenKeyExA(HKEY parent, const char* subKey, uint32_t options, uint32_t access, HKEY* result);
// Opens a key, creating it and the keys above it when missing.
LSTATUS RegCreateKeyExA(HKEY parent, const char* subKey, uint32_t reserved, const char* cls, uint32_t options,
                        uint32_t access, const void* security, HKEY* result, uint32_t* disposition);
LSTATUS RegCloseKey(HKEY key);
// Sets a value of an open key (written to the file at once).
LSTATUS RegSetValueExA(HKEY key, const char* name, uint32_t reserved, uint32_t type, const uint8_t* data,
                       uint32_t size);
// Reads a value. `*size` holds the buffer size on entry and the value's size
// on return; a buffer that is too small gives ERROR_MORE_DATA. `data` may be
// null to ask for the size and type only.
LSTATUS RegQueryValueExA(HKEY key, const char* name, uint32_t* reserved, uint32_t* type, uint8_t* data, uint32_t* size);
// Removes a key and everything below it (for tests and clean-ups).
LSTATUS RegDeleteTreeA(HKEY parent, const char* subKey);

// The file behind the store, from the environment at the time of the call.
std::string RegistryFilePath();

}  // namespace platform
