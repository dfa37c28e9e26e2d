#pragma once
// The tools a tooltip knows, and which of them lies under the mouse.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace platform {

struct TOOLINFOA;

struct ToolKey {
    HWND hwnd = 0;
    uintptr_t id = 0;
    friend bool operator==(const ToolKey&, const ToolKey&) = default;
};

struct Tool {
    ToolKey key;
    uint32_t flags = 0;
    RECT rect{};
    std::string text;
    LPARAM lParam = 0;
    // The window whose mouse messages tell about this tool.
    HWND Window() const;
};

class ToolList {
public:
    // Adds a tool, or replaces the one with the same key.
    void Add(const TOOLINFOA& info);
    bool Remove(ToolKey key);
    Tool* Find(ToolKey key);
    const Tool* Find(ToolKey key) const;
    std::size_t Count() const { return tools_.size(); }
    const std::vector<Tool>& All() const { return tools_; }
    // The tool under a point of `window` (its client coordinates), ignoring
    // tracking tools.
    std::optional<ToolKey> At(HWND window, POINT client) const;

private:
    std::vector<Tool> tools_;
};

// The text of a TOOLINFOA: its string, or empty for none and for a text
// supplied on request.
std::string ToolText(const TOOLINFOA& info);

}  // namespace platform
