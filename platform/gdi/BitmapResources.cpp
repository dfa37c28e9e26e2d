/*
 * Keeps one process-wide table of pictures under upper-cased names. Registering stores a private
 * copy or a decoded picture, and loading copies the entry into a new bitmap, so callers share no
 * pixels with the table.
 */
#include "platform/gdi/BitmapResources.h"

#include <map>
#include <memory>
#include <string>

#include "platform/gdi/Dib.h"

namespace platform {

namespace {

std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return key;
}

// The registered pictures: the executable's resource section, filled by the
// program at start-up.
std::map<std::string, std::unique_ptr<Bitmap>>& Table() {
    // Built on first use, so registering works even during static initialisation of another unit.
    static std::map<std::string, std::unique_ptr<Bitmap>> table;
    return table;
}

}  // namespace

void RegisterBitmapResource(std::string_view name, const Bitmap& picture) {
    auto copy = std::make_unique<Bitmap>();
    copy->Assign(picture);
    Table()[Key(name)] = std::move(copy);
}

bool RegisterBitmapResource(std::string_view name, std::span<const uint8_t> bmp) {
    // Decoding comes before the table is touched, so bytes that fail leave an earlier picture of
    // that name in place.
    auto picture = DecodeDib(bmp);
    if (!picture) return false;
    Table()[Key(name)] = std::move(picture);
    return true;
}

void ClearBitmapResources() { Table().clear(); }

HBITMAP LoadBitmapA(HINSTANCE, const char* name) {
    if (name == nullptr) return nullptr;
    const auto found = Table().find(Key(name));
    if (found == Table().end()) return nullptr;
    auto* bitmap = new Bitmap();
    bitmap->Assign(*found->second);
    return bitmap;
}

}  // namespace platform
