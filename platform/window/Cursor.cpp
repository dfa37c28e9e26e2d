/*
 * Tracks the current cursor in the shared input state and passes changes on to the backend.
 * LoadCursorA only checks the number, since handle and IDC_* value are the same.
 */
#include "platform/window/Cursor.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/WindowState.h"

namespace platform {

HCURSOR LoadCursorA(int module, HCURSOR id) {
    if (module != 0) return 0;
    switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_UPARROW:
    case IDC_SIZENWSE:
    case IDC_SIZENESW:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
    case IDC_NO:
    case IDC_HAND:
    case IDC_APPSTARTING:
    case IDC_HELP: return id;
    default: return 0;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = Wstate().Input().cursor;
    // Setting the cursor that is already current does not reach the backend, so repeating the call
    // costs little.
    if (old != cursor) {
        Wstate().Input().cursor = cursor;
        CurrentBackend().CursorChanged(cursor);
    }
    return old;
}

HCURSOR GetCursor() { return Wstate().Input().cursor; }

}  // namespace platform
