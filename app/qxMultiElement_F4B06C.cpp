/*
 * Turns one snapshot of a preview window into a thumbnail, a black and white grid picture and a
 * text record. The constructor creates the elements and then links them; from there the work runs
 * along the links, started by the Sample entry. The hub behind Sample clears the pattern, takes
 * the snapshot and runs the row loop. For each cell the colour is read, summed, compared with the
 * threshold and turned into a bit, which is both painted and appended to the pattern. After the
 * last row the pattern leaves with its label.
 */
#include "app/qxMultiElement_F4B06C.h"

// Connect takes the raw pointers of the elements, so the three Create methods must have filled the
// unique_ptrs before it runs.
TClassMultiElement_F4B06C::TClassMultiElement_F4B06C(platform::HWND) {
    // No element of this schema has a window: the parent window is not used.
    CreatePictureElements();
    CreateCellElements();
    CreatePatternElements();
    Connect();
    Boundary = EditMulti.get();
    EditMulti->Schema = this;
}

TClassMultiElement_F4B06C::~TClassMultiElement_F4B06C() {
    // Reverse order of creation.
    DarkTest.reset();
    DoneHub.reset();
    PatternReader.reset();
    PatternMemory.reset();
    PatternAppend.reset();
    BitIndex.reset();
    BitHub.reset();
    BitColor.reset();
    RecordFormat.reset();
    Brightness.reset();
    SampleHub.reset();
    RowValue.reset();
    PixelChannels.reset();
    ThumbPixel.reset();
    GridPixel.reset();
    RowLoop.reset();
    ColumnLoop.reset();
    ShotReduce.reset();
    PreviewShot.reset();
    ShotCrop.reset();
    EditMulti.reset();
}

// The caller gets only the boundary. The new object is reached again through the boundary's Schema
// pointer, and deleting it there works because the base destructor is virtual.
TQXEditMulti* TClassMultiElement_F4B06C::Factory(platform::HWND parent) {
    return (new TClassMultiElement_F4B06C(parent))->Boundary;
}

// The boundary, the snapshot, the cut, the reduction and the two loops.
void TClassMultiElement_F4B06C::CreatePictureElements() {
    EditMulti = std::make_unique<TQXEditMulti>();
    EditMulti->OnEnter.resize(kEnterCount);
    EditMulti->Export.resize(kExportCount);

    // With this cut, 176 / 11 and 144 / 9 both give 16, so one thumbnail pixel stands for a square
    // of 16 x 16 screen pixels.
    ShotCrop = std::make_unique<TQXImg_Copy>();
    ShotCrop->SetX(0);
    ShotCrop->SetY(0);
    ShotCrop->SetWidth(176);
    ShotCrop->SetHeight(144);

    PreviewShot = std::make_unique<TQXScreenShort>();

    ShotReduce = std::make_unique<TQXResize>();
    ShotReduce->SetWidth(11);
    ShotReduce->SetHeight(9);

    // Columns 0 to 10 and rows 0 to 8, last index included, cover the 11 x 9 thumbnail. The
    // scorer's loop over 99 positions depends on this product, so the grid size cannot change here
    // alone.
    ColumnLoop = std::make_unique<TQXFor>();
    ColumnLoop->SetFirst(0);
    ColumnLoop->SetLast(10);
    ColumnLoop->SetIncrement(1);
    ColumnLoop->SetLastIncluded(true);
    ColumnLoop->SetValuesFromInput(false);

    RowLoop = std::make_unique<TQXFor>();
    RowLoop->SetFirst(0);
    RowLoop->SetLast(8);
    RowLoop->SetIncrement(1);
    RowLoop->SetLastIncluded(true);
    RowLoop->SetValuesFromInput(false);
}

// Reading, splitting and weighing one cell.
void TClassMultiElement_F4B06C::CreateCellElements() {
    GridPixel = std::make_unique<TQXImg_Point>();
    GridPixel->SetColor(0);
    GridPixel->SetX(0);
    GridPixel->SetY(0);
    GridPixel->DrawAction = MakeLink<&TQXImg_Point::DrawPoint>(0, GridPixel.get());

    ThumbPixel = std::make_unique<TQXImg_GetPoint>();
    ThumbPixel->SetX(0);
    ThumbPixel->SetY(0);
    ThumbPixel->DrawAction = MakeLink<&TQXImg_GetPoint::ReadPoint>(0, ThumbPixel.get());

    PixelChannels = std::make_unique<TQXToRGB>();
    PixelChannels->SetColor(0);

    RowValue = std::make_unique<TQXGetData>();
    RowValue->Count = 2;

    SampleHub = std::make_unique<TQXHub>();
    SampleHub->InCount = 1;
    SampleHub->SetOutCount(3);

    Brightness = std::make_unique<TQXMathParse>();
    Brightness->SetArgumentCount(3);
    // A plain sum, not an average: channels 10, 20 and 30 give 60. The value behind the Threshold
    // import must be on the same scale.
    Brightness->SetExpression(AnsiString("%1+%2+%3"));
    Brightness->ResultType = 0;
    Brightness->SetDefault(0);
    Brightness->SetAngleMode(0);

    RecordFormat = std::make_unique<TQXFormatStr>();
    RecordFormat->SetArgumentCount(2);
    RecordFormat->SetMask(AnsiString("%1=%2"));

    BitColor = std::make_unique<TQXMathParse>();
    BitColor->SetArgumentCount(1);
    // Bit 0 gives 0, black; bit 1 gives 16777215, which is 0xFFFFFF, white.
    BitColor->SetExpression(AnsiString("%1*16777215"));
    BitColor->ResultType = 1;
    BitColor->SetDefault(0);
    BitColor->SetAngleMode(0);
}

// The bit, the pattern and the end of the grid.
void TClassMultiElement_F4B06C::CreatePatternElements() {
    BitHub = std::make_unique<TQXHub>();
    BitHub->InCount = 1;
    BitHub->SetOutCount(2);

    BitIndex = std::make_unique<TQXChanelToIndex>();
    BitIndex->Count = 2;

    PatternAppend = std::make_unique<TQXFormatStr>();
    PatternAppend->SetArgumentCount(2);
    PatternAppend->SetMask(AnsiString("%1%2"));

    PatternMemory = std::make_unique<TQXMemory>();
    TData empty;
    MakeString(AnsiString(), empty);
    PatternMemory->SetDefault(empty);

    PatternReader = std::make_unique<TQXGetData>();
    PatternReader->Count = 2;

    DoneHub = std::make_unique<TQXHub>();
    DoneHub->InCount = 1;
    DoneHub->SetOutCount(2);

    DarkTest = std::make_unique<TQXIf_else>();
    DarkTest->SetRelation(1);
}

void TClassMultiElement_F4B06C::Connect() {
    TQXEditMulti* boundary = EditMulti.get();
    boundary->OnEnter[Sample] = MakeLink<&TQXHub::Distribute>(0, SampleHub.get());
    ShotCrop->OnResult = MakeLink<&TQXResize::Resize>(0, ShotReduce.get());
    PreviewShot->Window = MakeLink<&TQXEditMulti::Import>(PreviewWindow, boundary);
    PreviewShot->OnResult = MakeLink<&TQXImg_Copy::Copy>(0, ShotCrop.get());
    // The thumbnail leaves the schema here and is read back through the Thumbnail import, so the
    // container must have the new bitmap in place before the row loop starts.
    ShotReduce->OnResult = MakeLink<&TQXEditMulti::Exit>(OnThumbnail, boundary);
    ColumnLoop->OnCycle = MakeLink<&TQXImg_GetPoint::Read>(0, ThumbPixel.get());
    RowLoop->OnCycle = MakeLink<&TQXFor::Run>(0, ColumnLoop.get());
    RowLoop->OnDone = MakeLink<&TQXHub::Distribute>(0, DoneHub.get());
    GridPixel->Bitmap = MakeLink<&TQXEditMulti::Import>(Grid, boundary);
    // The event that reaches the painter carries a colour, so column and row have to be pulled
    // from the loops. ThumbPixel has no X link: its column comes with the ColumnLoop event.
    GridPixel->X = MakeLink<&TQXFor::Current>(0, ColumnLoop.get());
    GridPixel->Y = MakeLink<&TQXGetData::Value>(0, RowValue.get());
    ThumbPixel->OnColor = MakeLink<&TQXToRGB::Split>(0, PixelChannels.get());
    ThumbPixel->Bitmap = MakeLink<&TQXEditMulti::Import>(Thumbnail, boundary);
    ThumbPixel->Y = MakeLink<&TQXGetData::Value>(1, RowValue.get());
    PixelChannels->OnRGB = MakeLink<&TQXMathParse::Calc>(0, Brightness.get());
    RowValue->Data = MakeLink<&TQXFor::Current>(0, RowLoop.get());
    // The order of the three outputs matters: an uncleared pattern would grow past 99 characters,
    // and a loop run before the grab would read the previous thumbnail.
    SampleHub->OnOut[0] = MakeLink<&TQXMemory::Clear>(1, PatternMemory.get());
    SampleHub->OnOut[1] = MakeLink<&TQXScreenShort::Grab>(0, PreviewShot.get());
    SampleHub->OnOut[2] = MakeLink<&TQXFor::Run>(0, RowLoop.get());
    Brightness->OnResult = MakeLink<&TQXIf_else::Compare>(0, DarkTest.get());
    Brightness->Argument[0] = MakeLink<&TQXToRGB::R>(0, PixelChannels.get());
    Brightness->Argument[1] = MakeLink<&TQXToRGB::G>(0, PixelChannels.get());
    Brightness->Argument[2] = MakeLink<&TQXToRGB::B>(0, PixelChannels.get());
    RecordFormat->OnResult = MakeLink<&TQXEditMulti::Exit>(OnRecord, boundary);
    RecordFormat->Argument[0] = MakeLink<&TQXEditMulti::Import>(Label, boundary);
    RecordFormat->Argument[1] = MakeLink<&TQXGetData::Value>(0, PatternReader.get());
    BitColor->OnResult = MakeLink<&TQXImg_Point::Draw>(0, GridPixel.get());
    BitHub->OnOut[0] = MakeLink<&TQXMathParse::Calc>(0, BitColor.get());
    BitHub->OnOut[1] = MakeLink<&TQXFormatStr::Build>(0, PatternAppend.get());
    BitIndex->OnIndex = MakeLink<&TQXHub::Distribute>(0, BitHub.get());
    PatternAppend->OnResult = MakeLink<&TQXMemory::Write>(0, PatternMemory.get());
    // Argument 0 is the pattern so far and the bit arrives with the event, so "01" and bit 1 give
    // "011". Rows are the outer loop, so column 3 of row 2 becomes character 2 * 11 + 3 + 1 = 26.
    PatternAppend->Argument[0] = MakeLink<&TQXGetData::Value>(1, PatternReader.get());
    PatternReader->Data = MakeLink<&TQXMemory::Value>(0, PatternMemory.get());
    DoneHub->OnOut[0] = MakeLink<&TQXEditMulti::Exit>(OnGridDone, boundary);
    DoneHub->OnOut[1] = MakeLink<&TQXFormatStr::Build>(0, RecordFormat.get());
    // The branch number is the pattern digit: true gives 0, false gives 1. Swapping the two would
    // invert both the picture and the pattern, and samples already saved would no longer agree
    // with new frames.
    DarkTest->OnTrue = MakeLink<&TQXChanelToIndex::Select>(0, BitIndex.get());
    DarkTest->OnFalse = MakeLink<&TQXChanelToIndex::Select>(1, BitIndex.get());
    DarkTest->Right = MakeLink<&TQXEditMulti::Import>(Threshold, boundary);
}
