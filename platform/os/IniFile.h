#pragma once
// INI files: sections of "key=value" lines, as the Windows profile functions
// read and write them. Section and key names compare without regard to ASCII
// case; names and values are trimmed of spaces and tabs. Files are written
// with CR LF line ends; both CR LF and LF are read.
//
// IniFile holds one file in memory. The profile functions below open the
// file for each call, as Windows does, so several writers of one file never
// keep stale copies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Result.h"

namespace platform {

class IniFile {
public:
    IniFile() = default;
    // Reads `path`; a missing or unreadable file gives an empty one.
    static IniFile Load(const std::string& path);
    // Replaces the whole file as WriteWholeFileAtomic does (the old file or
    // the new one, never half); fails with the system's error number.
    Result<void, int> Save(const std::string& path) const;

    // The value of a key, or nothing when the section or key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Sets a key, adding the section at the end and the key at the end of
    // its section when they are new.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes a key; false when it was not there.
    bool RemoveKey(std::string_view section, std::string_view key);
    // Removes a section with all its keys; false when it was not there.
    bool RemoveSection(std::string_view section);

    // The file's text as Save writes it.
    std::string Text() const;

private:
    struct Entry {
        std::string key;  // empty for a line that is not "key=value" (kept as is)
        std::string value;
        std::string raw;  // the line for entries without a key
    };
    struct Section {
        std::string name;  // empty for the lines before the first section
        std::vector<Entry> entries;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;
};

// GetPrivateProfileIntA: the key's value as a decimal integer (optional sign,
// leading digits; no digits give 0), or `def` when the file, section or key
// is missing.
int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t def, const char* file);
// GetPrivateProfileStringA: copies the value (or `def`) with a NUL, cut to
// fit, and answers the number of bytes copied without the NUL.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer, uint32_t size,
                                  const char* file);
// WritePrivateProfileStringA: sets the key, creating the file when needed;
// a null value removes the key, a null key removes the whole section. False
// when the file cannot be written.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);

}  // namespace platform
