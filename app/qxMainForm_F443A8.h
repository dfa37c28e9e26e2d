#pragma once
// The root schema: the main window with its controls, the webcam, the timer,
// the routing elements and the containers of the preview panel, the frame
// sampling and the training store sub-schemas, all wired together.

#include <memory>

#include "imaging/qxCamCapture.h"
#include "runtime/qxChanelToIndex.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxGetData.h"
#include "runtime/qxHub.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "runtime/qxThread.h"
#include "window/qxButton.h"
#include "window/qxEdit.h"
#include "window/qxImage.h"
#include "window/qxLabel.h"
#include "window/qxMainForm.h"
#include "window/qxRadioButton.h"
#include "window/qxTrackBar.h"

class TClassMainForm_F443A8 : public TSchema {
public:
    TClassMainForm_F443A8();
    ~TClassMainForm_F443A8() override;
    TClassMainForm_F443A8(const TClassMainForm_F443A8&) = delete;
    TClassMainForm_F443A8& operator=(const TClassMainForm_F443A8&) = delete;

    // The threshold bar's range and its position at start: the
    // black-and-white levels the program offers.
    static constexpr int kLowestThreshold = 1;
    static constexpr int kHighestThreshold = 785;
    static constexpr int kStartThreshold = 390;
    // The webcam's settings: its picture unscaled, a frame every 200 ms.
    static constexpr int kCameraScale = 0;
    static constexpr int kCameraRateMs = 200;
    // The sampling timer's period: five samples a second.
    static constexpr int kSampleIntervalMs = 200;

    // the elements, in creation order
    std::unique_ptr<TQXMainForm> MainForm;
    std::unique_ptr<TQXCamCapture> Camera;
    std::unique_ptr<TQXMemory> CameraScale;
    std::unique_ptr<TQXMultiElement> PreviewPanel;
    std::unique_ptr<TQXMultiElement> Sampler;
    std::unique_ptr<TQXMemory> CameraRate;
    std::unique_ptr<TQXImage> GridView;
    std::unique_ptr<TQXHub> TickHub;
    std::unique_ptr<TQXThread> Ticker;
    std::unique_ptr<TQXButton> SaveButton;
    std::unique_ptr<TQXButton> RememberButton;
    std::unique_ptr<TQXEdit> LabelEdit;
    std::unique_ptr<TQXButton> ClearButton;
    std::unique_ptr<TQXMultiElement> Store;
    std::unique_ptr<TQXImage> ThumbnailImage;
    std::unique_ptr<TQXImage> GridImage;
    std::unique_ptr<TQXGetData> GridReader;
    std::unique_ptr<TQXLabel> ThresholdCaption;
    std::unique_ptr<TQXRadioButton> TrainingRadio;
    std::unique_ptr<TQXTrackBar> ThresholdBar;
    std::unique_ptr<TQXChanelToIndex> ModeIndex;
    std::unique_ptr<TQXLabel> ResultLabel;
    std::unique_ptr<TQXHub> StartupHub;
    std::unique_ptr<TQXRadioButton> RecognitionRadio;

private:
    void CreateForm();
    void CreateCameraAndContainers();
    void CreatePictures();
    void CreateButtons();
    void CreateStoreAndHolders();
    void CreateThresholdControls();
    void CreateResultControls();
    void Connect();
};
