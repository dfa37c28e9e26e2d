/*
 * Keeps tools in the order they were added, one per pair of window and id, and searches them from
 * the front, so the earliest match wins where areas overlap. Pointers handed out by a lookup last
 * only until the list is next added to or removed from.
 */
#include "platform/controls/ToolList.h"

#include <algorithm>

#include "platform/controls/TooltipConstants.h"

namespace platform {

HWND Tool::Window() const { return (flags & TTF_IDISHWND) ? HWND(key.id) : key.hwnd; }

std::string ToolText(const TOOLINFOA& info) {
    // The callback marker is the address -1, not a readable string, so it is tested before any
    // copy.
    if (info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACKA) return {};
    return info.lpszText;
}

void ToolList::Add(const TOOLINFOA& info) {
    Tool tool{ToolKey{info.hwnd, info.uId}, info.uFlags, info.rect, ToolText(info), info.lParam};
    // Replacing in place keeps the tool's position, and so its precedence in At.
    if (Tool* existing = Find(tool.key)) *existing = std::move(tool);
    else tools_.push_back(std::move(tool));
}

bool ToolList::Remove(ToolKey key) {
    return std::erase_if(tools_, [&](const Tool& t) { return t.key == key; }) > 0;
}

Tool* ToolList::Find(ToolKey key) {
    auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.key == key; });
    return it == tools_.end() ? nullptr : &*it;
}

const Tool* ToolList::Find(ToolKey key) const { return const_cast<ToolList*>(this)->Find(key); }

std::optional<ToolKey> ToolList::At(HWND window, POINT client) const {
    for (const Tool& t : tools_) {
        if ((t.flags & TTF_TRACK) || t.Window() != window) continue;
        // A tool that is a whole window matches at any point; its rectangle is not consulted.
        if ((t.flags & TTF_IDISHWND) || PtInRect(t.rect, client)) return t.key;
    }
    return std::nullopt;
}

}  // namespace platform
