/*
 * Wraps a native auto radio button whose check state lives in the window itself: setters and
 * Checked talk to it by message, and a click notification comes back through HandleNotify to fire
 * OnSelect.
 */
#include "window/qxRadioButton.h"

#include "platform/controls/Button.h"
#include "platform/controls/Controls.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

using namespace platform;

TQXRadioButton::TQXRadioButton(HWND parent) : TQXWin(parent) {
    RegisterStandardControls();
    // Without WS_VISIBLE and at zero size, the button can't be seen until it is shown and sized.
    SetControl(CreateWindowExA(0, kButtonClass, "RadioButton", WS_CHILD | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 0, 0, 0,
                               parent, 0));
}

void TQXRadioButton::Caption(const AnsiString& text) { SetWindowTextA(Control(), text.View()); }

void TQXRadioButton::Selected(int32_t value) {
    // BM_SETCHECK changes this button alone and raises no BN_CLICKED, so OnSelect stays quiet
    // here.
    SendMessageA(Control(), BM_SETCHECK, value == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TQXRadioButton::Checked() const { return SendMessageA(Control(), BM_GETCHECK, 0, 0) == LRESULT(BST_CHECKED); }

void TQXRadioButton::HandleNotify(uint16_t code) {
    if (code == BN_CLICKED) FireNull(OnSelect);
}
