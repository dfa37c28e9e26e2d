#pragma once
// The frame sampling sub-schema: snapshots the preview panel, reduces it to
// an 11 x 9 thumbnail, thresholds every cell into the grid picture and the
// 99-character pattern, and sends the line label "=" pattern on. Its
// container points are named in the class.

#include <cstdint>
#include <memory>

#include "imaging/qxImg_Copy.h"
#include "imaging/qxImg_GetPoint.h"
#include "imaging/qxImg_Point.h"
#include "imaging/qxResize.h"
#include "imaging/qxScreenShort.h"
#include "imaging/qxToRGB.h"
#include "platform/window/Handle.h"
#include "runtime/qxChanelToIndex.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxFor.h"
#include "runtime/qxFormatStr.h"
#include "runtime/qxGetData.h"
#include "runtime/qxHub.h"
#include "runtime/qxIf_else.h"
#include "runtime/qxMathParse.h"
#include "runtime/qxMemory.h"

class TClassMultiElement_F4B06C : public TSchema {
public:
    // The container points by name. These are the only place their numbers
    // are written: the boundary, the main window's Sampler container and
    // everything else that drives the sampler size and wire them from here.
    enum EnterPoint : uint16_t { Sample = 0 };
    // OnThumbnail carries the 11 x 9 bitmap, OnGridDone fires after the last
    // cell, OnRecord carries the line label "=" pattern.
    enum ExitPoint : uint16_t { OnThumbnail = 0, OnGridDone = 1, OnRecord = 2 };
    // PreviewWindow: the window to snapshot; Thumbnail: the picture whose
    // pixels are read; Grid: the picture the cells are painted into;
    // Threshold: the brightness threshold; Label: the label text.
    enum ImportPoint : uint16_t { PreviewWindow = 0, Thumbnail = 1, Grid = 2, Threshold = 3, Label = 4 };
    static constexpr uint16_t kEnterCount = Sample + 1;
    static constexpr uint16_t kExitCount = OnRecord + 1;
    static constexpr uint16_t kExportCount = 0;
    static constexpr uint16_t kImportCount = Label + 1;

    explicit TClassMultiElement_F4B06C(platform::HWND parent);
    ~TClassMultiElement_F4B06C() override;
    TClassMultiElement_F4B06C(const TClassMultiElement_F4B06C&) = delete;
    TClassMultiElement_F4B06C& operator=(const TClassMultiElement_F4B06C&) = delete;

    // Builds the sub-schema and hands its boundary to the container.
    static TQXEditMulti* Factory(platform::HWND parent);

    // the elements, in creation order
    std::unique_ptr<TQXEditMulti> EditMulti;
    std::unique_ptr<TQXImg_Copy> ShotCrop;
    std::unique_ptr<TQXScreenShort> PreviewShot;
    std::unique_ptr<TQXResize> ShotReduce;
    std::unique_ptr<TQXFor> ColumnLoop;
    std::unique_ptr<TQXFor> RowLoop;
    std::unique_ptr<TQXImg_Point> GridPixel;
    std::unique_ptr<TQXImg_GetPoint> ThumbPixel;
    std::unique_ptr<TQXToRGB> PixelChannels;
    std::unique_ptr<TQXGetData> RowValue;
    std::unique_ptr<TQXHub> SampleHub;
    std::unique_ptr<TQXMathParse> Brightness;
    std::unique_ptr<TQXFormatStr> RecordFormat;
    std::unique_ptr<TQXMathParse> BitColor;
    std::unique_ptr<TQXHub> BitHub;
    std::unique_ptr<TQXChanelToIndex> BitIndex;
    std::unique_ptr<TQXFormatStr> PatternAppend;
    std::unique_ptr<TQXMemory> PatternMemory;
    std::unique_ptr<TQXGetData> PatternReader;
    std::unique_ptr<TQXHub> DoneHub;
    std::unique_ptr<TQXIf_else> DarkTest;
    // the boundary again, as the factory returns it
    TQXEditMulti* Boundary = nullptr;

private:
    void CreatePictureElements();
    void CreateCellElements();
    void CreatePatternElements();
    void Connect();
};
