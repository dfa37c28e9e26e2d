#pragma once
// The preview panel sub-schema: a bevelled 176 × 144 panel at (5, 5) of the
// main window with an image of the same size inside it. The parent schema
// pulls two window handles through its container: PanelWindow (the panel)
// and ImageWindow (the image, where the camera picture goes). Its container
// points are named in the class.

#include <cstdint>
#include <memory>

#include "platform/window/Handle.h"
#include "runtime/qxEditMulti.h"
#include "window/qxImage.h"
#include "window/qxPanel.h"

class TClassChildPanel_F46B88 : public TSchema {
public:
    // The container points by name. These are the only place their numbers
    // are written: the boundary, the main window's PreviewPanel container
    // and everything else that holds the panel size and wire them from here.
    enum ExportPoint : uint16_t { PanelWindow = 0, ImageWindow = 1 };
    static constexpr uint16_t kEnterCount = 0;
    static constexpr uint16_t kExitCount = 0;
    static constexpr uint16_t kExportCount = ImageWindow + 1;
    static constexpr uint16_t kImportCount = 0;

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
