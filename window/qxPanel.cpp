/*
 * Creates a bevelled container window and derives clicks from its mouse messages. Setup packs the
 * bevel, border and alignment properties into a PANELLOOK handed over at creation, so they must be
 * assigned before it runs.
 */
#include "window/qxPanel.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Panel.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

using namespace platform;

void TQXPanel::Setup() {
    RegisterStandardControls();
    PANELLOOK look;
    look.outerBevel = OuterBevel;
    look.innerBevel = InnerBevel;
    look.bevelWidth = BevelWidth;
    look.borderWidth = BorderWidth;
    look.captionAlign = TextAlign;
    const bool border = PanelBorder == 1;
    SetControl(CreateWindowExA(border ? WS_EX_CLIENTEDGE : 0, kPanelClass, "",
                               WS_CHILD | WS_CLIPSIBLINGS | (border ? WS_BORDER : 0), 0, 0, 0, 0, ParentWindow(), 0,
                               &look));
    dockMargin_ = PanelInset(look);
    TQXWin::Setup();
    SetWindowTextA(Control(), Caption.View());
    // The caption's font is 11 pixels high whatever the font's size says;
    // the panel centres it vertically and aligns it by TextAlign.
    ApplyFont(Font, -11);
}

bool TQXPanel::HandleMessage(MSG& msg, LRESULT& result) {
    switch (msg.message) {
    case WM_SIZE:
    // Bevels and the centred caption depend on the whole client area, so a new size redraws all of
    // it.
    case WM_ENABLE: InvalidateRect(Control(), nullptr, true); break;
    case WM_LBUTTONDOWN: pressed_ = true; break;
    case WM_LBUTTONUP: {
        // A click: pressed and released inside the panel.
        RECT client{};
        GetClientRect(Control(), &client);
        // pressed_ rules out a release whose press began elsewhere. A release outside fires
        // nothing but still clears the flag.
        if (pressed_ && PtInRect(client, PointFromLParam(msg.lParam))) FireNull(OnClick);
        pressed_ = false;
        break;
    }
    default: break;
    }
    // The base sees each message too, and a button release reaches it after OnClick has fired.
    return TQXWin::HandleMessage(msg, result);
}
