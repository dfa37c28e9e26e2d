/*
 * Wraps an edit control whose text leaves through Read, which calls the reader held in ReadText.
 * Pulls, change notifications and Enter share that path. changeReporting_ drops one EN_CHANGE
 * after the code itself sets the text, then arms itself again.
 */
#include "window/qxEdit.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

using namespace platform;

namespace {

uint32_t AlignStyle(uint8_t align) {
    switch (align) {
    case 1: return ES_RIGHT;
    case 2: return ES_CENTER;
    default: return ES_LEFT;
    }
}

}  // namespace

void TQXEdit::Setup() {
    RegisterStandardControls();
    uint32_t style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | AlignStyle(TextAlign);
    if (Password) style |= ES_PASSWORD;
    if (ReadOnly) style |= ES_READONLY;
    SetControl(CreateWindowExA(WS_EX_CLIENTEDGE, kEditClass, "", style, 0, 0, 0, 0, ParentWindow(), 0));
    TQXWin::Setup();
    // The first change notification (this one) is not reported.
    changeReporting_ = false;
    SetWindowTextA(Control(), InitialText.View());
}

bool TQXEdit::ReadControlText(TData& data) {
    MakeString(GetWindowTextString(Control()), data);
    return true;
}

bool TQXEdit::Read(TData& data) { return ReadText && (this->*ReadText)(data); }

void TQXEdit::Text(TData& data, uint16_t) {
    // A missing or failing reader yields null.
    if (!Read(data)) MakeNull(data);
}

void TQXEdit::HandleNotify(uint16_t code) {
    if (code != EN_CHANGE) return;
    TData text;
    if (changeReporting_ && Read(text)) Fire(OnChange, text);
    changeReporting_ = true;
}

void TQXEdit::HandleKeyDown(int32_t& key) {
    if (!OnEnter.Connected() || key != int32_t(VK_RETURN)) {
        TQXWin::HandleKeyDown(key);
        return;
    }
    TData text;
    if (Read(text)) {
        Fire(OnEnter, text);
        // Must be cleared before the call below, because the edit control sends EN_CHANGE from
        // inside SetWindowTextA.
        changeReporting_ = false;
        SetWindowTextA(Control(), "");
    }
    // Zeroed even when Read fails, so a connected OnEnter consumes the key either way.
    key = 0;
}
