/*
 * Builds the main window and joins its elements into a network of links. Start-up is wired through
 * a hub to the camera, the training store and the timer. The timer's tick is wired through a
 * second hub to a refresh of the hidden grid image and to the sampler, whose record event enters
 * the store; the store's recognition event ends at the result label. Event links carry control
 * forward, while data links let an element read from the one that holds the value. The elements
 * must all exist before they are linked, as the links take raw pointers.
 */
#include "app/qxMainForm_F443A8.h"

#include "app/SubSchemaContainer.h"
#include "app/qxChildPanel_F46B88.h"
#include "app/qxMultiElement_F4B06C.h"
#include "app/qxMultiElement_F6B57C.h"
#include "platform/gdi/BitmapResources.h"
#include "platform/gdi/SysColors.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Icons.h"
#include "platform/window/TabNavigation.h"

namespace {

// The sub-schemas' container points are named by their schemas.
using PanelSchema = TClassChildPanel_F46B88;
using SamplerSchema = TClassMultiElement_F4B06C;
using StoreSchema = TClassMultiElement_F6B57C;

// These are system colour references, not RGB values: the top byte is 0xFF and the low byte the
// colour's index, so index 15 gives 0xFF00000F and index 5 gives 0xFF000005. The assertion stops
// the build if that encoding changes.
constexpr platform::COLORREF kButtonFace = platform::SysColorRef(platform::COLOR_BTNFACE);
constexpr platform::COLORREF kWindowColor = platform::SysColorRef(platform::COLOR_WINDOW);
static_assert(kButtonFace == 0xFF00000F && kWindowColor == 0xFF000005);

TFontRec SansSerif8() { return MakeFont("MS Sans Serif", 8, 0, 0, 1); }

// Only fills in the four fields; the callers do this before the element's Setup.
void Place(TQXWin& element, int32_t left, int32_t top, int32_t width, int32_t height) {
    element.Left = left;
    element.Top = top;
    element.Width = width;
    element.Height = height;
}

}  // namespace

// The order matters at both ends. CreateForm comes first because the later steps make controls on
// MainForm's window. Connect comes last because it stores the elements' raw pointers: one created
// after it would be linked as null.
TClassMainForm_F443A8::TClassMainForm_F443A8() {
    CreateForm();
    CreateCameraAndContainers();
    CreatePictures();
    CreateButtons();
    CreateStoreAndHolders();
    CreateThresholdControls();
    CreateResultControls();
    Connect();
    // Tab moves the focus between the controls of the main window.
    platform::SetTabNavigation(MainForm->Control(), true);
}

// The members are declared in creation order, so their implicit destruction would follow the same
// sequence. A new element needs its matching place in the header, in a Create step and here.
TClassMainForm_F443A8::~TClassMainForm_F443A8() {
    // Reverse order of creation; the main form goes last.
    RecognitionRadio.reset();
    StartupHub.reset();
    ResultLabel.reset();
    ModeIndex.reset();
    ThresholdBar.reset();
    TrainingRadio.reset();
    ThresholdCaption.reset();
    GridReader.reset();
    GridImage.reset();
    ThumbnailImage.reset();
    Store.reset();
    ClearButton.reset();
    LabelEdit.reset();
    RememberButton.reset();
    SaveButton.reset();
    Ticker.reset();
    TickHub.reset();
    GridView.reset();
    CameraRate.reset();
    Sampler.reset();
    PreviewPanel.reset();
    CameraScale.reset();
    Camera.reset();
    MainForm.reset();
}

// 1: the main window.
void TClassMainForm_F443A8::CreateForm() {
    MainForm = std::make_unique<TQXMainForm>(0);
    // The children are placed by hand inside this 400 by 300 window. GridView reaches furthest
    // right, to 205 + 176 = 381, and SaveButton and ThresholdBar reach lowest, to 260, so a
    // smaller form would start to cut them off.
    Place(*MainForm, 20, 105, 400, 300);
    MainForm->Align = 0;
    MainForm->Color = kButtonFace;
    MainForm->Font = SansSerif8();
    MainForm->Visible = true;
    MainForm->Cursor = 0;
    MainForm->Transparent = false;
    MainForm->MouseCapture = false;
    MainForm->Flat = false;
    MainForm->Opacity = 255;
    MainForm->Caption("Form");
    MainForm->BorderStyle(2);
    MainForm->WindowState = 0;
    MainForm->Icon(platform::LoadIconA(nullptr, "QRXA"));
    MainForm->HideTaskbarButton(0);
    MainForm->DragByClient = false;
    MainForm->KeysToParent = true;
    MainForm->PositionKey = AnsiString();
    MainForm->ClientSize = false;
    // Setup follows the settings above and precedes the first use of MainForm's window handle in
    // the next step.
    MainForm->Setup();
}

// 2 to 6: the webcam, its two settings and the first two containers.
void TClassMainForm_F443A8::CreateCameraAndContainers() {
    const platform::HWND form = MainForm->Control();
    Camera = std::make_unique<TQXCamCapture>();

    // The camera takes its scale and rate through links, so each constant is kept in a memory
    // element that Connect can point to.
    CameraScale = std::make_unique<TQXMemory>();
    CameraScale->SetDefault(IntegerValue(kCameraScale));

    // Each container gets its sub-schema here, before Connect uses the points that the sub-schema
    // names.
    PreviewPanel = std::make_unique<TQXMultiElement>(form);
    app::HoldSubSchema<PanelSchema>(*PreviewPanel);

    Sampler = std::make_unique<TQXMultiElement>(form);
    app::HoldSubSchema<SamplerSchema>(*Sampler);

    CameraRate = std::make_unique<TQXMemory>();
    CameraRate->SetDefault(IntegerValue(kCameraRateMs));
}

// 7 to 9: the large grid view, the tick hub and the timer.
void TClassMainForm_F443A8::CreatePictures() {
    GridView = std::make_unique<TQXImage>(MainForm->Control());
    // Same size as the preview panel, which spans 5 to 181 across. This view starts at 205, and
    // the gap between them holds the two small hidden images at 190.
    Place(*GridView, 205, 5, 176, 144);
    GridView->Align = 0;
    GridView->Color = 0xFFFFFF;
    GridView->Hint = AnsiString();
    GridView->Visible = true;
    GridView->Enabled = true;
    GridView->Cursor = 0;
    GridView->AutoSize = false;
    GridView->ViewStyle = &TQXImage::Stretch;
    GridView->SetPictureHandle(platform::LoadBitmapA(nullptr, "BITMAP0"));
    GridView->Smooth(true);
    GridView->Transparent = false;
    GridView->MouseCapture = false;
    GridView->Setup();

    TickHub = std::make_unique<TQXHub>();
    // The two outputs are filled in Connect: 0 for the grid image, 1 for the sampler. A further
    // receiver of the tick needs a higher count here as well as its link.
    TickHub->InCount = 1;
    TickHub->SetOutCount(2);

    // The timer is only configured here. Its start is wired to the last output of StartupHub,
    // after the camera and the store.
    Ticker = std::make_unique<TQXThread>();
    Ticker->SetDelay(kSampleIntervalMs);
    Ticker->SetOneShot(false);
    Ticker->SetRestart(false);
}

// 10 to 13: the save and remember buttons, the label box, the clear button.
void TClassMainForm_F443A8::CreateButtons() {
    const platform::HWND form = MainForm->Control();
    // Sets what the three buttons share but leaves Setup to the caller, so that a button can still
    // be given something of its own first, as RememberButton is with Data.
    auto button = [&](std::unique_ptr<TQXButton>& b, int32_t left, int32_t top, int32_t width, bool enabled,
                      std::string_view caption) {
        b = std::make_unique<TQXButton>(form);
        Place(*b, left, top, width, 20);
        b->Align = 0;
        b->Hint = AnsiString();
        b->Font = SansSerif8();
        b->ParentFont = false;
        b->Visible = true;
        b->Enabled = enabled;
        b->Cursor = 0;
        b->TabOrder = 0;
        b->Flat = false;
        b->MouseCapture = false;
        b->Caption = AnsiString(caption);
    };

    button(SaveButton, 230, 240, 110, true, "Сохранить обучение"_cp);
    SaveButton->Setup();

    // Starts disabled, unlike the other two buttons; ModeIndex is linked to its SetEnabled and
    // switches it with the mode.
    button(RememberButton, 25, 180, 65, false, "Запомнить"_cp);
    RememberButton->Data = IntegerValue(1);
    RememberButton->Setup();

    // Holds the label typed for a sample. The sampler reads it through its Label import, so the
    // text reaches the store by way of the sampler and not directly.
    LabelEdit = std::make_unique<TQXEdit>(form);
    Place(*LabelEdit, 100, 180, 50, 20);
    LabelEdit->Align = 0;
    LabelEdit->Color = kWindowColor;
    LabelEdit->Hint = AnsiString();
    LabelEdit->Font = SansSerif8();
    LabelEdit->ParentFont = false;
    LabelEdit->Visible = true;
    LabelEdit->Enabled = true;
    LabelEdit->Edge = 0;
    LabelEdit->Cursor = 19;
    LabelEdit->TabOrder = 0;
    LabelEdit->Transparent = false;
    LabelEdit->InitialText = AnsiString();
    LabelEdit->TextAlign = 0;
    LabelEdit->ReadText = &TQXEdit::ReadControlText;
    LabelEdit->Password = false;
    LabelEdit->ReadOnly = false;
    LabelEdit->MouseCapture = false;
    LabelEdit->Setup();

    button(ClearButton, 230, 210, 110, true, "Очистить обучение"_cp);
    ClearButton->Setup();
}

// 14 to 17: the training store and the two hidden picture holders.
void TClassMainForm_F443A8::CreateStoreAndHolders() {
    const platform::HWND form = MainForm->Control();
    Store = std::make_unique<TQXMultiElement>(form);
    app::HoldSubSchema<StoreSchema>(*Store);

    // Makes a hidden image and, like the button helper, leaves the view style, any first picture
    // and Setup to the caller.
    auto holder = [&](std::unique_ptr<TQXImage>& image, int32_t top) {
        image = std::make_unique<TQXImage>(form);
        // 11 by 9 is the 176 by 144 preview divided by 16 in both directions (176 / 16 = 11, 144 /
        // 16 = 9). Changing one size without the other breaks that ratio.
        Place(*image, 190, top, 11, 9);
        image->Align = 0;
        image->Color = 0xFFFFFF;
        image->Hint = AnsiString();
        image->Visible = false;
        image->Enabled = true;
        image->Cursor = 0;
        image->AutoSize = false;
        image->Transparent = false;
        image->MouseCapture = false;
    };
    holder(ThumbnailImage, 5);
    ThumbnailImage->ViewStyle = &TQXImage::Plain;
    ThumbnailImage->Smooth(true);
    ThumbnailImage->Setup();

    holder(GridImage, 20);
    GridImage->ViewStyle = &TQXImage::Fit;
    GridImage->SetPictureHandle(platform::LoadBitmapA(nullptr, "BITMAP1"));
    GridImage->Smooth(true);
    GridImage->Setup();

    GridReader = std::make_unique<TQXGetData>();
    // One output for each reader of the grid picture: 0 goes to the sampler's Grid import, 1 to
    // GridView's Bitmap.
    GridReader->Count = 2;
}

// 18 to 21: the threshold caption, the training radio button, the track bar
// and the mode index.
void TClassMainForm_F443A8::CreateThresholdControls() {
    const platform::HWND form = MainForm->Control();
    ThresholdCaption = std::make_unique<TQXLabel>(form);
    Place(*ThresholdCaption, 30, 215, 118, 17);
    ThresholdCaption->Align = 0;
    ThresholdCaption->Color = kButtonFace;
    ThresholdCaption->Hint = AnsiString();
    ThresholdCaption->Font = SansSerif8();
    ThresholdCaption->ParentFont = false;
    ThresholdCaption->Visible = true;
    ThresholdCaption->Transparent = false;
    ThresholdCaption->Caption = AnsiString("Уровень чёрно-белого"_cp);
    ThresholdCaption->AutoSize(true);
    ThresholdCaption->TextAlign(0);
    ThresholdCaption->HoverColor = 0;
    ThresholdCaption->HoverCursor = 0;
    ThresholdCaption->HoverUnderline = false;
    ThresholdCaption->MouseCapture = false;
    ThresholdCaption->Setup();

    TrainingRadio = std::make_unique<TQXRadioButton>(form);
    Place(*TrainingRadio, 55, 155, 70, 20);
    TrainingRadio->Align = 0;
    TrainingRadio->Color = kButtonFace;
    TrainingRadio->Hint = AnsiString();
    TrainingRadio->Font = SansSerif8();
    TrainingRadio->ParentFont = false;
    TrainingRadio->Visible = true;
    TrainingRadio->Enabled = true;
    TrainingRadio->Cursor = 0;
    TrainingRadio->TabOrder = 0;
    TrainingRadio->Transparent = false;
    TrainingRadio->Flat = false;
    TrainingRadio->MouseCapture = false;
    TrainingRadio->Selected(1);
    TrainingRadio->Caption(AnsiString("Обучение"_cp));
    TrainingRadio->Setup();

    ThresholdBar = std::make_unique<TQXTrackBar>(form);
    Place(*ThresholdBar, 10, 230, 160, 30);
    ThresholdBar->Align = 0;
    ThresholdBar->Color = kButtonFace;
    ThresholdBar->Hint = AnsiString();
    ThresholdBar->Visible = true;
    ThresholdBar->Enabled = true;
    ThresholdBar->Cursor = 0;
    ThresholdBar->TabOrder = 0;
    ThresholdBar->ToolTips = false;
    ThresholdBar->Max = kHighestThreshold;
    ThresholdBar->Min = kLowestThreshold;
    // The range covers 785 - 1 = 784 levels, so a spacing of 39 divides it into about 20 parts. It
    // is a plain number and does not follow the range constants if they change.
    ThresholdBar->TickFrequency = 39;
    ThresholdBar->InitialPosition = kStartThreshold;
    ThresholdBar->Orientation = 0;
    ThresholdBar->TickMarks = 0;
    ThresholdBar->ThumbLength = 16;
    ThresholdBar->MouseCapture = false;
    ThresholdBar->Setup();

    ModeIndex = std::make_unique<TQXChanelToIndex>();
    // Two channels, one for each radio button: 0 for recognition and 1 for training.
    ModeIndex->Count = 2;
}

// 22 to 24: the result label, the start-up hub and the recognition radio
// button.
void TClassMainForm_F443A8::CreateResultControls() {
    const platform::HWND form = MainForm->Control();
    ResultLabel = std::make_unique<TQXLabel>(form);
    // The label starts empty, so 4 by 4 is only a nominal size; AutoSize is switched on below for
    // the text that arrives later.
    Place(*ResultLabel, 195, 175, 4, 4);
    ResultLabel->Align = 0;
    ResultLabel->Color = kButtonFace;
    ResultLabel->Hint = AnsiString();
    ResultLabel->Font = MakeFont("MS Sans Serif", 12, 1, 0, 1);
    ResultLabel->ParentFont = false;
    ResultLabel->Visible = true;
    ResultLabel->Transparent = false;
    ResultLabel->Caption = AnsiString();
    ResultLabel->AutoSize(true);
    ResultLabel->TextAlign(0);
    ResultLabel->HoverColor = 0;
    ResultLabel->HoverCursor = 0;
    ResultLabel->HoverUnderline = false;
    ResultLabel->MouseCapture = false;
    ResultLabel->Setup();

    StartupHub = std::make_unique<TQXHub>();
    StartupHub->InCount = 1;
    // Three outputs, matched by the three OnOut links in Connect: camera, store and timer.
    StartupHub->SetOutCount(3);

    RecognitionRadio = std::make_unique<TQXRadioButton>(form);
    Place(*RecognitionRadio, 195, 155, 160, 20);
    RecognitionRadio->Align = 0;
    RecognitionRadio->Color = kButtonFace;
    RecognitionRadio->Hint = AnsiString();
    RecognitionRadio->Font = SansSerif8();
    RecognitionRadio->ParentFont = false;
    RecognitionRadio->Visible = true;
    RecognitionRadio->Enabled = true;
    RecognitionRadio->Cursor = 0;
    RecognitionRadio->TabOrder = 0;
    RecognitionRadio->Transparent = false;
    RecognitionRadio->Flat = false;
    RecognitionRadio->MouseCapture = false;
    RecognitionRadio->Selected(1);
    RecognitionRadio->Caption(AnsiString("Опознание с вероятностью"_cp));
    RecognitionRadio->Setup();
}

// In each link the number is the point addressed on the target, and the pointer is the target
// itself, which the link does not own. Links on events such as OnClick or OnExit call forward;
// those on Import, Parent, Bitmap, Data or Text name the place a value is read from.
void TClassMainForm_F443A8::Connect() {
    MainForm->OnStart = MakeLink<&TQXHub::Distribute>(0, StartupHub.get());
    // The camera is given the inner image's window (point 1), while the sampler below is given the
    // surrounding panel's window (point 0) of the same container.
    Camera->Parent = MakeLink<&TQXMultiElement::Export>(PanelSchema::ImageWindow, PreviewPanel.get());
    Camera->PreviewRate = MakeLink<&TQXMemory::Value>(0, CameraRate.get());
    Camera->Scale = MakeLink<&TQXMemory::Value>(0, CameraScale.get());
    // The sampler's results leave by three separate exits: the thumbnail goes to its hidden image,
    // the finished grid makes GridView load, and a record goes to the store's Present point.
    Sampler->OnExit[SamplerSchema::OnThumbnail] = MakeLink<&TQXImage::Load>(0, ThumbnailImage.get());
    Sampler->OnExit[SamplerSchema::OnGridDone] = MakeLink<&TQXImage::Load>(0, GridView.get());
    Sampler->OnExit[SamplerSchema::OnRecord] = MakeLink<&TQXMultiElement::Enter>(StoreSchema::Present, Store.get());
    Sampler->Import[SamplerSchema::PreviewWindow] =
        MakeLink<&TQXMultiElement::Export>(PanelSchema::PanelWindow, PreviewPanel.get());
    // Closes a loop: the thumbnail that the sampler sent out to ThumbnailImage is read back from
    // there as a picture.
    Sampler->Import[SamplerSchema::Thumbnail] = MakeLink<&TQXImage::Picture>(0, ThumbnailImage.get());
    Sampler->Import[SamplerSchema::Grid] = MakeLink<&TQXGetData::Value>(0, GridReader.get());
    Sampler->Import[SamplerSchema::Threshold] = MakeLink<&TQXTrackBar::Position>(0, ThresholdBar.get());
    Sampler->Import[SamplerSchema::Label] = MakeLink<&TQXEdit::Text>(0, LabelEdit.get());
    // GridView has no picture of its own source: it reads the same GridImage picture as the
    // sampler, through the second output of GridReader.
    GridView->Bitmap = MakeLink<&TQXGetData::Value>(1, GridReader.get());
    // The refresh has the lower output number and the sampling the higher one; keep them in this
    // order when adding outputs.
    TickHub->OnOut[0] = MakeLink<&TQXImage::Refresh>(0, GridImage.get());
    TickHub->OnOut[1] = MakeLink<&TQXMultiElement::Enter>(SamplerSchema::Sample, Sampler.get());
    Ticker->OnSyncTick = MakeLink<&TQXHub::Distribute>(0, TickHub.get());
    SaveButton->OnClick = MakeLink<&TQXMultiElement::Enter>(StoreSchema::SaveStore, Store.get());
    RememberButton->OnClick = MakeLink<&TQXMultiElement::Enter>(StoreSchema::Remember, Store.get());
    ClearButton->OnClick = MakeLink<&TQXMultiElement::Enter>(StoreSchema::ForgetAll, Store.get());
    // Recognition takes two links in opposite directions: this one tells the label that there is a
    // result, and the label's Text link below leads back to the store's ResultText point for the
    // string.
    Store->OnExit[StoreSchema::OnRecognised] = MakeLink<&TQXLabel::SetText>(0, ResultLabel.get());
    GridReader->Data = MakeLink<&TQXImage::Picture>(0, GridImage.get());
    // The channel number doubles as the enabled state of RememberButton: training selects 1,
    // recognition selects 0, so samples can be remembered by the button in training mode only.
    TrainingRadio->OnSelect = MakeLink<&TQXChanelToIndex::Select>(1, ModeIndex.get());
    ModeIndex->OnIndex = MakeLink<&TQXWin::SetEnabled>(0, RememberButton.get());
    ResultLabel->Text = MakeLink<&TQXMultiElement::Export>(StoreSchema::ResultText, Store.get());
    // The camera, the store and the timer take outputs 0, 1 and 2, which puts the timer behind the
    // picture source and the training data that sampling relies on.
    StartupHub->OnOut[0] = MakeLink<&TQXCamCapture::Start>(0, Camera.get());
    StartupHub->OnOut[1] = MakeLink<&TQXMultiElement::Enter>(StoreSchema::OpenStore, Store.get());
    StartupHub->OnOut[2] = MakeLink<&TQXThread::Start>(0, Ticker.get());
    RecognitionRadio->OnSelect = MakeLink<&TQXChanelToIndex::Select>(0, ModeIndex.get());
}
