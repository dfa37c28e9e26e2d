/*
 * Creates a push button control in Setup, hands it to the window base, and turns the control's
 * click notification into OnClick; other notification codes are ignored.
 */
#include "window/qxButton.h"

#include "platform/controls/Button.h"
#include "platform/controls/Controls.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

using namespace platform;

void TQXButton::Setup() {
    RegisterStandardControls();
    SetControl(CreateWindowExA(0, kButtonClass, Caption.Data(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                               ParentWindow(), 0));
    TQXWin::Setup();
}

void TQXButton::HandleNotify(uint16_t code) {
    // FireData hands out a copy: receivers cannot change Data.
    if (code == BN_CLICKED) FireData(OnClick, Data);
}
