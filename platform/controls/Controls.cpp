#include "platform/controls/Controls.h"

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"

namespace platform {

bool RegisterStandardControls() {
    bool ok = RegisterButtonClass();
    ok = RegisterEditClass() && ok;
    ok = RegisterStaticClass() && ok;
    return ok;
}

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return false;
    return RegisterStandardControls();
}

void InitCommonControls() { RegisterStandardControls(); }

}  // namespace platform
