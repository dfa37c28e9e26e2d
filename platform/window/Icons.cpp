/*
 * Keeps a process-wide table of icons, in which a handle is a position counted from 1. Registering
 * copies the pictures into the table, and lookups by handle return pointers into it. Those
 * pointers last until the same name is registered again, which frees the old pictures.
 */
#include "platform/window/Icons.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

namespace {

struct IconEntry {
    std::string name;
    // Held by pointer, so the bitmaps stay where they are when the table grows and moves its
    // entries.
    std::vector<std::unique_ptr<Bitmap>> pictures;
};

// Handle n is entry n - 1; entries are replaced in place, never removed.
std::vector<IconEntry>& Icons() {
    static std::vector<IconEntry> icons;
    return icons;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

HICON& TheApplicationIcon() {
    static HICON icon = 0;
    return icon;
}

HICON Find(std::string_view name) {
    const auto& icons = Icons();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (SameName(icons[i].name, name)) return HICON(i + 1);
    return 0;
}

}  // namespace

// A known name keeps its handle, so windows already carrying the icon get the new pictures on
// their next lookup.
HICON RegisterIconResource(std::string_view name, const std::vector<const Bitmap*>& pictures) {
    HICON handle = Find(name);
    if (handle == 0) {
        Icons().push_back(IconEntry{std::string(name), {}});
        handle = HICON(Icons().size());
    }
    IconEntry& entry = Icons()[std::size_t(handle - 1)];
    entry.pictures.clear();
    for (const Bitmap* picture : pictures) {
        // Null and empty pictures are dropped, so an icon may end up with a valid handle and no
        // picture.
        if (!picture || picture->Empty()) continue;
        entry.pictures.push_back(std::make_unique<Bitmap>());
        entry.pictures.back()->Assign(*picture);
    }
    return handle;
}

HICON LoadIconA(HINSTANCE, const char* name) { return name ? Find(name) : 0; }

const Bitmap* IconPicture(HICON icon, int32_t size) {
    if (icon <= 0 || std::size_t(icon) > Icons().size()) return nullptr;
    const Bitmap* best = nullptr;
    // The comparison is strict, so on a tie the picture registered first wins: for size 24, with
    // 16 and 32 registered in that order, it is the 16.
    for (const auto& picture : Icons()[std::size_t(icon - 1)].pictures)
        if (!best || std::abs(picture->Width() - size) < std::abs(best->Width() - size)) best = picture.get();
    return best;
}

std::vector<const Bitmap*> IconPictures(HICON icon) {
    std::vector<const Bitmap*> pictures;
    if (icon <= 0 || std::size_t(icon) > Icons().size()) return pictures;
    for (const auto& picture : Icons()[std::size_t(icon - 1)].pictures) pictures.push_back(picture.get());
    return pictures;
}

void SetApplicationIcon(HICON icon) { TheApplicationIcon() = icon; }

HICON ApplicationIcon() { return TheApplicationIcon(); }

}  // namespace platform
