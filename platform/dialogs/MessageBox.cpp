/*
 * Routes a message box request: a call from another thread is repeated on the GUI thread, an
 * unattended display gets a line on standard error, and otherwise the modal dialog runs.
 */
#include "platform/dialogs/MessageBox.h"

#include <cstdio>
#include <string>

#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/os/Cp1251.h"
#include "platform/window/CurrentBackend.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/WindowSystem.h"

namespace platform {

int MessageBoxA(HWND owner, std::string_view text, std::string_view caption, unsigned type) {
    // Every box of this program has the OK button only; the type chooses
    // the icon.
    if (!Ws().OnGuiThread()) {
        int result = IDOK;
        // The lambda holds references to this frame's variables, so it has to finish before the
        // function returns.
        RunOnGuiThread([&] { result = MessageBoxA(owner, text, caption, type); });
        return result;
    }
    if (!CurrentBackend().Attended()) {
        const std::string line = cp1251::ToUtf8(caption) + ": " + cp1251::ToUtf8(text) + "\n";
        std::fputs(line.c_str(), stderr);
        return IDOK;
    }
    // The mask drops other bits: a type of 0x41 still gives the information icon.
    const auto icon =
        (type & MB_ICONMASK) == MB_ICONINFORMATION ? dialogs::BoxIcon::Information : dialogs::BoxIcon::None;
    return dialogs::RunMessageBox(owner, text, caption, icon);
}

}  // namespace platform
