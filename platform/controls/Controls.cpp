/*
 * Registers the control classes in one go and reports whether all succeeded; the common-controls
 * entry points lead to the same routine.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Static.h"
#include "platform/controls/Tooltip.h"
#include "platform/controls/TrackBar.h"

namespace platform {

bool RegisterStandardControls() {
    bool ok = RegisterButtonClass();
    // The call stands left of && so that a class is still registered after an earlier one failed.
    ok = RegisterEditClass() && ok;
    ok = RegisterStaticClass() && ok;
    ok = RegisterTrackBarClass() && ok;
    ok = RegisterPanelClass() && ok;
    ok = RegisterTooltipClass() && ok;
    return ok;
}

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return false;
    return RegisterStandardControls();
}

void InitCommonControls() { RegisterStandardControls(); }

}  // namespace platform
