#pragma once
// The frame sampling sub-schema: snapshots the preview panel, reduces it to
// an 11 x 9 thumbnail, thresholds every cell into the grid picture and the
// 99-character pattern, and sends the line label "=" pattern on.
//
// Container points: Enter[0] Sample; OnExit[0] OnThumbnail, OnExit[1]
// OnGridDone, OnExit[2] OnRecord; Import[0] PreviewWindow, Import[1]
// Thumbnail, Import[2] Grid, Import[3] Threshold, Import[4] Label.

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
