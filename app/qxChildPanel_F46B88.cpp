/*
 * Builds a bevelled panel with an image filling it and offers both window handles to the parent
 * schema through a container. The constructor sets up the panel first, because the image is made
 * on its window, then links the two export points. Factory hands out the container alone.
 */
#include "app/qxChildPanel_F46B88.h"

#include "platform/gdi/SysColors.h"
#include "platform/window/Styles.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/WindowTree.h"

TClassChildPanel_F46B88::TClassChildPanel_F46B88(platform::HWND parent) {
    Panel = std::make_unique<TQXPanel>(parent);
    Panel->Left = 5;
    Panel->Top = 5;
    Panel->Width = 176;
    Panel->Height = 144;
    Panel->Align = 0;
    Panel->Color = platform::SysColorRef(platform::COLOR_BTNFACE);
    Panel->Hint = "";
    Panel->Font = MakeFont("MS Sans Serif", 8, 0, 0, 1);
    Panel->ParentFont = false;
    Panel->Visible = true;
    Panel->Enabled = true;
    Panel->Cursor = 0;
    Panel->Caption = "";
    Panel->PanelBorder = 0;
    Panel->BorderWidth = 1;
    Panel->InnerBevel = 2;
    Panel->OuterBevel = 0;
    Panel->BevelWidth = 1;
    Panel->TextAlign = 0;
    Panel->MouseCapture = false;
    Panel->Setup();

    EditMulti = std::make_unique<TQXEditMulti>();
    EditMulti->OnEnter.resize(kEnterCount);
    // The points must exist before they are linked below: kExportCount is 1 + 1 = 2, for indexes 0
    // and 1.
    EditMulti->Export.resize(kExportCount);

    Image = std::make_unique<TQXImage>(Panel->Control());
    Image->Left = 0;
    Image->Top = 0;
    Image->Width = 176;
    Image->Height = 144;
    Image->Align = 0;
    Image->Color = 0x00FFFFFF;
    Image->Hint = "";
    Image->Visible = true;
    Image->Enabled = true;
    Image->Cursor = 0;
    Image->AutoSize = false;
    Image->ViewStyle = &TQXImage::Stretch;
    Image->Smooth(true);
    Image->MouseCapture = false;
    Image->Setup();

    EditMulti->Export[PanelWindow] = MakeLink<&TQXWin::Handle>(0, Panel.get());
    EditMulti->Export[ImageWindow] = MakeLink<&TQXWin::Handle>(1, Image.get());

    // Tab moves between the controls of the window the panel sits in.
    platform::SetTabNavigation(platform::GetAncestor(Panel->Control(), platform::GA_ROOT), true);

    // The container carries the way back to this schema, since Factory returns nothing else to its
    // caller.
    Boundary = EditMulti.get();
    Boundary->Schema = this;
}

TClassChildPanel_F46B88::~TClassChildPanel_F46B88() {
    // The image was made on the panel's window, so it goes before the panel. The container, whose
    // links hold raw pointers, goes between them.
    Image.reset();
    EditMulti.reset();
    Panel.reset();
}

TQXEditMulti* TClassChildPanel_F46B88::Factory(platform::HWND parent) {
    return (new TClassChildPanel_F46B88(parent))->Boundary;
}
