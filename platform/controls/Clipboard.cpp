#include "platform/controls/Clipboard.h"

#include <mutex>

namespace platform {

namespace {

// The clipboard belongs to the process, like the desktop's belongs to the
// session; the GUI thread is its only user, the lock keeps a stray caller
// harmless.
struct ClipboardStore {
    std::mutex mutex;
    ClipboardProvider provider;
    std::optional<std::string> text;
};

ClipboardStore& Store() {
    static ClipboardStore store;
    return store;
}

}  // namespace

void SetClipboardProvider(ClipboardProvider provider) {
    std::lock_guard lock(Store().mutex);
    Store().provider = std::move(provider);
}

bool SetClipboardText(std::string_view text) {
    ClipboardStore& s = Store();
    std::lock_guard lock(s.mutex);
    if (s.provider.setText) return s.provider.setText(text);
    s.text = std::string(text);
    return true;
}

std::optional<std::string> GetClipboardText() {
    ClipboardStore& s = Store();
    std::lock_guard lock(s.mutex);
    if (s.provider.getText) return s.provider.getText();
    return s.text;
}

}  // namespace platform
