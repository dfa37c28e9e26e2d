/*
 * Parses an INI text into sections of entries, edits them in memory and writes them back with
 * comment and blank lines kept. Load splits the file into lines, lookups and edits go through
 * FindSection, and Save joins everything again with Text and replaces the file atomically. The
 * profile functions at the end load the file afresh on each call, so they share no state but the
 * file itself.
 */
#include "platform/os/IniFile.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/os/Files.h"

namespace platform {

namespace {

// Folds only A to Z, so letters outside ASCII, such as Cyrillic ones, must match byte for byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Text ends each line with CR LF itself, so a CR kept here would be doubled in raw lines
        // on saving.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Reads an optional sign and the digits after it and stops at the first other character: "-12px"
// gives -12, and text without leading digits gives 0. The sum is unsigned because overflow then
// wraps instead of being undefined.
int32_t ParseProfileInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + uint32_t(c - '0');
    }
    return int32_t(negative ? 0u - value : value);
}

std::string_view OrEmpty(const char* s) { return s ? std::string_view(s) : std::string_view(); }

}  // namespace

IniFile IniFile::Load(const std::string& path) {
    IniFile ini;
    const auto text = ReadWholeFile(path);
    if (!text) return ini;
    // This nameless section takes the lines ahead of the first header, so back() below is valid
    // from the start. FindSection skips it, which keeps those lines out of reach of lookups.
    ini.sections_.push_back(Section{});
    for (const std::string& line : SplitLines(*text)) {
        const std::string_view t = Trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            ini.sections_.push_back(Section{std::string(Trim(t.substr(1, t.size() - 2))), {}});
            continue;
        }
        Entry e;
        const std::size_t eq = t.find('=');
        if (eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty() && t.front() != ';') {
            e.key = std::string(Trim(t.substr(0, eq)));
            e.value = std::string(Trim(t.substr(eq + 1)));
        } else {
            // An empty key marks a line kept as it was read, untrimmed; the key searches pass over
            // such entries.
            e.raw = line;
        }
        ini.sections_.back().entries.push_back(std::move(e));
    }
    return ini;
}

// Entries with a key are rebuilt from their trimmed parts, so "a = 1" is written as "a=1".
std::string IniFile::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!s.name.empty()) out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) out += (e.key.empty() ? e.raw : e.key + "=" + e.value) + "\r\n";
    }
    return out;
}

Result<void, int> IniFile::Save(const std::string& path) const { return WriteWholeFileAtomic(path, Text()); }

// The first of several sections with the same name wins. The pointer refers into sections_ and is
// valid only until that vector grows or shrinks.
IniFile::Section* IniFile::FindSection(std::string_view name) {
    for (Section& s : sections_)
        if (!s.name.empty() && SameName(s.name, name)) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    // Casting const away is harmless here, as the other overload only searches.
    return const_cast<IniFile*>(this)->FindSection(name);
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(Trim(section));
    if (!s) return std::nullopt;
    for (const Entry& e : s->entries)
        if (!e.key.empty() && SameName(e.key, Trim(key))) return e.value;
    return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(Trim(section));
    if (!s) {
        sections_.push_back(Section{std::string(Trim(section)), {}});
        s = &sections_.back();
    }
    for (Entry& e : s->entries) {
        if (!e.key.empty() && SameName(e.key, Trim(key))) {
            e.value = std::string(Trim(value));
            return;
        }
    }
    // After the section's last key, before the blank lines that end it.
    auto at = s->entries.end();
    while (at != s->entries.begin() && std::prev(at)->key.empty() && Trim(std::prev(at)->raw).empty()) --at;
    // With the entries "a=1" and a blank line, a new "b=2" lands between them, so the gap before
    // the next section stays.
    s->entries.insert(at, Entry{std::string(Trim(key)), std::string(Trim(value)), {}});
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(Trim(section));
    if (!s) return false;
    const auto it = std::find_if(s->entries.begin(), s->entries.end(),
                                 [&](const Entry& e) { return !e.key.empty() && SameName(e.key, Trim(key)); });
    if (it == s->entries.end()) return false;
    s->entries.erase(it);
    return true;
}

bool IniFile::RemoveSection(std::string_view section) {
    Section* s = FindSection(Trim(section));
    if (!s) return false;
    // Subtracting the vector's start from the pointer gives the section's index, which erase needs
    // as an iterator.
    sections_.erase(sections_.begin() + (s - sections_.data()));
    return true;
}

int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t def, const char* file) {
    if (!section || !key || !file) return def;
    const auto value = IniFile::Load(file).Get(section, key);
    return value ? ParseProfileInt(*value) : def;
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer, uint32_t size,
                                  const char* file) {
    if (!buffer || size == 0) return 0;
    std::string value(OrEmpty(def));
    if (section && key && file) {
        if (auto found = IniFile::Load(file).Get(section, key)) value = *found;
    }
    // One byte is held back for the NUL: with size 4, "hello" is cut to "hel" and the result is 3.
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return uint32_t(n);
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file) return false;
    // A missing file loads as an empty one, so the first write creates it.
    IniFile ini = IniFile::Load(file);
    // A null key drops the whole section and a null value drops the key. The file is saved even
    // when there was nothing to remove.
    if (!key) ini.RemoveSection(section);
    else if (!value) ini.RemoveKey(section, key);
    else ini.Set(section, key, value);
    return ini.Save(file).Ok();
}

}  // namespace platform
