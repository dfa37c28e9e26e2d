#pragma once
// The preview panel sub-schema: a bevelled 176 × 144 panel at (5, 5) of the
// main window with an image of the same size inside it. The parent schema
// pulls two window handles through its container: Export[0] PanelWindow
// (the panel) and Export[1] ImageWindow (the image, where the camera
// picture goes).

#include <memory>

#include "platform/window/Handle.h"
#include "runtime/qxEditMulti.h"
#include "window/qxImage.h"
#include "window/qxPanel.h"

class TClassChildPanel_F46B88 : public TSchema {
public:
    explicit TClassChildPanel_F46B88(platform::HWND parent);
    ~TClassChildPanel_F46B88() override;

    // The factory the parent schema installs on its container.
    static TQXEditMulti* Factory(platform::HWND parent);

    // elements, in declaration order (created panel first: the image sits on it)
    std::unique_ptr<TQXEditMulti> EditMulti;
    std::unique_ptr<TQXPanel> Panel;
    std::unique_ptr<TQXImage> Image;
    TQXEditMulti* Boundary = nullptr;
};
