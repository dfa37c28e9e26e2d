/*
 * Keeps one string for the whole process; setting replaces it and getting returns a copy.
 */
#include "platform/controls/Clipboard.h"

namespace platform {

namespace {

std::string& Store() {
    static std::string text;
    return text;
}

}  // namespace

void SetClipboardText(std::string_view text) { Store() = std::string(text); }

std::string GetClipboardText() { return Store(); }

}  // namespace platform
