/*
 * Keeps registry keys in a text file that is loaded whole, changed in memory and written back
 * whole. An open handle stands only for a path, so calls that read or change a key turn the handle
 * into a path, load a fresh table and look the key up there. Changes go through SaveTable before
 * success is reported. One mutex covers the handle table and the load-change-save sequence, so
 * threads of this process do not overwrite each other's changes.
 */
#include "platform/os/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/Result.h"

namespace platform {

namespace {

constexpr const char* kRootName = "HKEY_CURRENT_USER";

struct Value {
    std::string name;
    // Kept as a plain number, so types without a constant here can be held too.
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;
};

struct Key {
    std::string path;  // as first written, "HKEY_CURRENT_USER\..."
    std::vector<Value> values;
};

// Changes only A to Z and leaves other bytes alone, whatever the locale; table paths and value
// names are compared in this form.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The keys of the file, by lower-case path.
using KeyTable = std::map<std::string, Key>;

// Expects the surrounding quotes to be present and drops them without looking at them. A backslash
// makes the next character literal, so the file's "a\\b" gives a\b; the bound in the test keeps a
// backslash just before the closing quote from swallowing it.
std::string Unquote(std::string_view s) {
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\\' && i + 2 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// The inverse of Unquote: quotes and backslashes get a backslash in front, so a value name holding
// them can be found whole again by ParseValueLine.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::vector<uint8_t> ParseHexBytes(std::string_view s) {
    std::vector<uint8_t> bytes;
    std::string digits(s);
    std::istringstream in(digits);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) bytes.push_back(uint8_t(std::strtoul(item.c_str(), nullptr, 16)));
    return bytes;
}

// Fills `v` from one line and returns false for a line of another form. `v` may be partly filled
// by then, so the caller must drop it on false.
bool ParseValueLine(std::string_view line, Value& v) {
    // "name"=... or @=...
    std::size_t eq;
    if (!line.empty() && line.front() == '@') {
        // The name stays empty, which marks the key's default value; FormatValue turns an empty
        // name back into "@".
        eq = 1;
    } else {
        // Looks for the closing quote, stepping over two characters at a backslash so an escaped
        // quote does not end the name. In "a\"b"=... the scan goes 1, 2, 4, 5, and the "=" is
        // expected at 6.
        std::size_t close = 1;
        while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
        if (line.empty() || line.front() != '"' || close >= line.size()) return false;
        v.name = Unquote(line.substr(0, close + 1));
        eq = close + 1;
    }
    if (eq >= line.size() || line[eq] != '=') return false;
    const std::string_view data = line.substr(eq + 1);
    if (data.rfind("dword:", 0) == 0) {
        const uint32_t n = uint32_t(std::strtoul(std::string(data.substr(6)).c_str(), nullptr, 16));
        v.type = REG_DWORD;
        // Low byte first, as Windows keeps a DWORD in memory: dword:00000014 becomes the bytes 14
        // 00 00 00.
        v.data = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    } else if (data.rfind("hex(", 0) == 0) {
        const std::size_t colon = data.find("):");
        if (colon == std::string_view::npos) return false;
        v.type = uint32_t(std::strtoul(std::string(data.substr(4, colon - 4)).c_str(), nullptr, 16));
        v.data = ParseHexBytes(data.substr(colon + 2));
    } else if (data.size() >= 2 && data.front() == '"') {
        const std::string text = Unquote(data);
        v.type = REG_SZ;
        v.data.assign(text.begin(), text.end());
        // The ending NUL belongs to the data, so "Form" is stored as 5 bytes and a query reports
        // 5. FormatValue writes such a value back as hex(1), not as quoted text.
        v.data.push_back(0);
    } else {
        return false;
    }
    return true;
}

KeyTable LoadTable() {
    KeyTable table;
    // A file that cannot be read counts as empty, so the first use starts with an empty table.
    std::istringstream in(ReadWholeFile(RegistryFilePath()).value_or(""));
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string path = line.substr(1, line.size() - 2);
            // A path that appears twice, even in different case, leads to the same key: its values
            // are gathered together and the last spelling is kept.
            current = &table[Lower(path)];
            current->path = path;
            continue;
        }
        Value v;
        // Lines before the first key, blank lines and lines that do not parse are skipped; they
        // are not in the table, so the next save leaves them out.
        if (current && ParseValueLine(line, v)) current->values.push_back(std::move(v));
    }
    return table;
}

std::string FormatValue(const Value& v) {
    std::string out = v.name.empty() ? "@=" : Quote(v.name) + "=";
    // A REG_DWORD whose data is not exactly 4 bytes takes the hex form below, which keeps both its
    // type and its bytes.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        char buf[16];
        const uint32_t n =
            uint32_t(v.data[0]) | uint32_t(v.data[1]) << 8 | uint32_t(v.data[2]) << 16 | uint32_t(v.data[3]) << 24;
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        return out + buf;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
    out += buf;
    for (std::size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
        out += buf;
    }
    return out;
}

// Replaces the whole file as WriteWholeFileAtomic does, creating its folder
// when needed; fails with the system's error number.
Result<void, int> SaveTable(const KeyTable& table) {
    const std::filesystem::path file = RegistryFilePath();
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Failure{ec.value()};
    std::string text = "Vevidadido registry\n";
    // The map is sorted by lower-case path, so a key is written before the keys below it.
    for (const auto& [lower, key] : table) {
        text += "\n[" + key.path + "]\n";
        for (const Value& v : key.values) text += FormatValue(v) + "\n";
    }
    return WriteWholeFileAtomic(file.string(), text);
}

// Open keys: handle to full path.
std::mutex gMutex;
// Since only the path is held, a handle outlives the removal of its key: a query then gives
// ERROR_FILE_NOT_FOUND. Use this map and gNextHandle only with gMutex held; FullPath and NewHandle
// rely on their callers for that.
std::map<HKEY, std::string> gOpen;
// Counts up and does not go back when a handle is closed, so a stale handle is not mistaken for a
// newer key.
HKEY gNextHandle = 0x100;

// The full path of `subKey` below `parent`; empty when `parent` is not a key.
std::string FullPath(HKEY parent, const char* subKey) {
    std::string base;
    if (parent == HKEY_CURRENT_USER) {
        base = kRootName;
    } else {
        const auto it = gOpen.find(parent);
        if (it == gOpen.end()) return {};
        base = it->second;
    }
    std::string_view rest = subKey ? subKey : "";
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\\');
        const std::string_view part = rest.substr(0, cut);
        // Empty parts are dropped, so doubled, leading or trailing backslashes make no difference:
        // "\Software\\Example\" and "Software\Example" give the same path.
        if (!part.empty()) base += "\\" + std::string(part);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return base;
}

HKEY NewHandle(const std::string& path) {
    const HKEY h = gNextHandle++;
    gOpen[h] = path;
    return h;
}

// Returns null for a missing key, except for the root, which is added to the table when absent.
// That addition reaches the file only if the caller saves the table.
Key* FindKey(KeyTable& table, const std::string& path) {
    if (Lower(path) == Lower(kRootName)) {
        Key& root = table[Lower(kRootName)];
        root.path = kRootName;
        return &root;
    }
    const auto it = table.find(Lower(path));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string RegistryFilePath() {
    std::string base;
    // A relative XDG_CONFIG_HOME is passed over, so the store does not move with the current
    // folder because of it.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/Vevidadido/registry.reg";
}

LSTATUS RegOpenKeyExA(HKEY parent, const char* subKey, uint32_t, uint32_t, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(gMutex);
    const std::string path = FullPath(parent, subKey);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    KeyTable table = LoadTable();
    // The handle takes the path as spelled in the table, not as the caller typed it.
    const Key* key = FindKey(table, path);
    if (!key) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(key->path);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY parent, const char* subKey, uint32_t, const char*, uint32_t, uint32_t, const void*,
                        HKEY* result, uint32_t* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(gMutex);
    const std::string path = FullPath(parent, subKey);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    KeyTable table = LoadTable();
    bool created = false;
    // Every key on the way down exists afterwards.
    for (std::size_t cut = path.find('\\');; cut = path.find('\\', cut + 1)) {
        // Walks from the root down: for HKEY_CURRENT_USER\Software\Example the prefixes are the
        // root, then Software, then Example below it. On the last round `cut` is npos and substr
        // gives the whole path.
        const std::string prefix = path.substr(0, cut);
        if (!FindKey(table, prefix)) {
            table[Lower(prefix)].path = prefix;
            created = true;
        }
        if (cut == std::string::npos) break;
    }
    // The file is written only when a key was added, and before a handle is made, so a failed save
    // leaves no open handle behind.
    if (created && !SaveTable(table).Ok()) return ERROR_ACCESS_DENIED;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(FindKey(table, path)->path);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    std::lock_guard lock(gMutex);
    // The predefined key is not in gOpen, so closing it succeeds without an erase.
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return gOpen.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueExA(HKEY key, const char* name, uint32_t, uint32_t type, const uint8_t* data, uint32_t size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(gMutex);
    const std::string path = FullPath(key, nullptr);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    KeyTable table = LoadTable();
    // Adds the key again if it was removed while the handle was open, or the root if the file has
    // no block for it; the path is then still empty and is taken from the handle.
    Key& k = table[Lower(path)];
    if (k.path.empty()) k.path = path;
    const std::string valueName = name ? name : "";
    Value* slot = nullptr;
    for (Value& v : k.values)
        if (Lower(v.name) == Lower(valueName)) slot = &v;
    // Only a new value takes the caller's spelling of the name; an existing one keeps its own.
    if (!slot) slot = &k.values.emplace_back(Value{valueName, REG_NONE, {}});
    slot->type = type;
    slot->data.assign(data, data + size);
    return SaveTable(table).Ok() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegQueryValueExA(HKEY key, const char* name, uint32_t*, uint32_t* type, uint8_t* data, uint32_t* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(gMutex);
    const std::string path = FullPath(key, nullptr);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    KeyTable table = LoadTable();
    const Key* k = FindKey(table, path);
    if (!k) return ERROR_FILE_NOT_FOUND;
    const std::string wanted = Lower(name ? name : "");
    for (const Value& v : k->values) {
        if (Lower(v.name) != wanted) continue;
        if (type) *type = v.type;
        const uint32_t needed = uint32_t(v.data.size());
        // The buffer size must be read before the next line overwrites it, as `*size` serves both
        // ways. With 2 on entry and 4 bytes stored, it becomes 4 and the call gives
        // ERROR_MORE_DATA without copying.
        const uint32_t room = size ? *size : 0;
        if (size) *size = needed;
        if (!data) return ERROR_SUCCESS;
        if (room < needed) return ERROR_MORE_DATA;
        if (needed) std::memcpy(data, v.data.data(), needed);
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteTreeA(HKEY parent, const char* subKey) {
    std::lock_guard lock(gMutex);
    const std::string path = FullPath(parent, subKey);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    KeyTable table = LoadTable();
    const std::string lower = Lower(path);
    bool found = false;
    for (auto it = table.begin(); it != table.end();) {
        // The added backslash limits the match to keys below this one: removing "Example" takes
        // "Example\Window" but leaves "Example2".
        if (it->first == lower || it->first.rfind(lower + "\\", 0) == 0) {
            it = table.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (!found) return ERROR_FILE_NOT_FOUND;
    return SaveTable(table).Ok() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace platform
