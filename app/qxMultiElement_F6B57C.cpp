/*
 * Learns labelled patterns into a list and finds the stored sample that best fits a new frame.
 * OpenStore builds the path and loads the list; it has to come before SaveStore, which takes its
 * file name from the memory that OpenStore fills. Present receives a frame's line: with a remember
 * request pending the line is added to the list, otherwise its pattern is scored against the
 * samples one after another. The text of the best one stays in ResultMemory for the ResultText
 * export, and OnRecognised marks the end of the walk.
 */
#include "app/qxMultiElement_F6B57C.h"

#include "app/SubSchemaContainer.h"
#include "app/qxMultiElement_F7027C.h"
#include "platform/os/Cp1251.h"

namespace {

// The scoring sub-schema's container points are named by its schema.
using ScorerSchema = TClassMultiElement_F7027C;

}  // namespace

TClassMultiElement_F6B57C::TClassMultiElement_F6B57C(platform::HWND parent) {
    CreateElements(parent);
    Connect();
    Boundary = EditMulti.get();
    EditMulti->Schema = this;
}

// Scorer goes before the two pattern memories that its imports point to, and EditMulti goes last
// because inner elements link to it. Boundary only aliases EditMulti, so it needs no release of
// its own.
TClassMultiElement_F6B57C::~TClassMultiElement_F6B57C() {
    // Reverse order of creation; the scoring sub-schema goes with Scorer.
    ResultFormat.reset();
    FrameLineSplitter.reset();
    RememberFlag.reset();
    RememberCheck.reset();
    SampleWalker.reset();
    LabelMemory.reset();
    BestScoreReader.reset();
    ResultMemory.reset();
    Samples.reset();
    BetterScore.reset();
    ProgramFolder.reset();
    BestScoreMemory.reset();
    FilePathBuilder.reset();
    FilePathMemory.reset();
    StoredLineSplitter.reset();
    Scorer.reset();
    FramePatternMemory.reset();
    StoredPatternMemory.reset();
    EditMulti.reset();
}

TQXEditMulti* TClassMultiElement_F6B57C::Factory(platform::HWND parent) {
    return (new TClassMultiElement_F6B57C(parent))->Boundary;
}

// The elements up to the string list; the rest follow in CreateRecognition.
void TClassMultiElement_F6B57C::CreateElements(platform::HWND parent) {
    EditMulti = std::make_unique<TQXEditMulti>();
    EditMulti->OnEnter.resize(kEnterCount);
    EditMulti->Export.resize(kExportCount);

    StoredPatternMemory = std::make_unique<TQXMemory>();
    FramePatternMemory = std::make_unique<TQXMemory>();

    // The scoring sub-schema is built completely right here.
    Scorer = std::make_unique<TQXMultiElement>(parent);
    app::HoldSubSchema<ScorerSchema>(*Scorer);

    StoredLineSplitter = std::make_unique<TQXStrPart>();
    StoredLineSplitter->SetSeparator(AnsiString("="));

    FilePathMemory = std::make_unique<TQXMemory>();

    FilePathBuilder = std::make_unique<TQXStrCat>();
    FilePathBuilder->SetFirst(AnsiString());
    FilePathBuilder->SetSecond(AnsiString("Vevidadido.dat"));

    BestScoreMemory = std::make_unique<TQXMemory>();
    // Scores start at 1, so with 0 here the first sample scored becomes the best so far.
    BestScoreMemory->SetDefault(IntegerValue(0));

    ProgramFolder = std::make_unique<TQXDir>();

    BetterScore = std::make_unique<TQXIf_else>();
    // For scores 41, 73, 73 and 15 the first three pass in turn and 15 does not, so the third
    // sample's label stays in the result.
    BetterScore->SetRelation(4);
    BetterScore->SetRight(IntegerValue(0));

    Samples = std::make_unique<TQXStrList>();
    Samples->SetFileName(AnsiString());
    Samples->SetLines(AnsiString());

    CreateRecognition();
}

void TClassMultiElement_F6B57C::CreateRecognition() {
    ResultMemory = std::make_unique<TQXMemory>();

    BestScoreReader = std::make_unique<TQXGetData>();
    BestScoreReader->Count = 2;

    LabelMemory = std::make_unique<TQXMemory>();

    SampleWalker = std::make_unique<TQXArrayEnum>();
    SampleWalker->Backward = false;

    RememberCheck = std::make_unique<TQXIf_else>();
    RememberCheck->SetRelation(0);
    // The flag is compared with 1, so the event sent to Remember must carry the Integer 1 for the
    // request to count.
    RememberCheck->SetRight(IntegerValue(1));

    RememberFlag = std::make_unique<TQXMemory>();
    RememberFlag->SetDefault(IntegerValue(0));

    FrameLineSplitter = std::make_unique<TQXStrPart>();
    FrameLineSplitter->SetSeparator(AnsiString("="));

    ResultFormat = std::make_unique<TQXFormatStr>();
    ResultFormat->SetArgumentCount(2);
    // The mask contains Cyrillic letters, so it goes through _cp instead of being a plain literal.
    ResultFormat->SetMask(AnsiString("%1проц.=%2"_cp));
}

// The links of the boundary, the file and the remember request.
void TClassMultiElement_F6B57C::Connect() {
    EditMulti->OnEnter[OpenStore] = MakeLink<&TQXStrCat::Join>(0, FilePathBuilder.get());
    EditMulti->OnEnter[ForgetAll] = MakeLink<&TQXStrList::Clear>(1, Samples.get());
    EditMulti->OnEnter[Remember] = MakeLink<&TQXMemory::Write>(0, RememberFlag.get());
    EditMulti->OnEnter[SaveStore] = MakeLink<&TQXStrList::Save>(5, Samples.get());
    EditMulti->OnEnter[Present] = MakeLink<&TQXIf_else::Compare>(0, RememberCheck.get());
    EditMulti->Export[ResultText] = MakeLink<&TQXMemory::Value>(0, ResultMemory.get());
    FilePathBuilder->First = MakeLink<&TQXDir::Folder>(0, ProgramFolder.get());
    FilePathBuilder->OnResult = MakeLink<&TQXMemory::Write>(0, FilePathMemory.get());
    // Storing the path is what triggers the load; the list then pulls the name back from the same
    // memory through FileName.
    FilePathMemory->OnData = MakeLink<&TQXStrList::Load>(4, Samples.get());
    Samples->FileName = MakeLink<&TQXMemory::Value>(0, FilePathMemory.get());
    // The change caused by Add clears the flag, so one request learns one frame. Without this link
    // the frames after it would be learnt too instead of being recognised.
    Samples->OnChange = MakeLink<&TQXMemory::Clear>(1, RememberFlag.get());
    RememberCheck->Left = MakeLink<&TQXMemory::Value>(0, RememberFlag.get());
    // A learnt frame does not start the walk, so it brings no OnRecognised and ResultText keeps
    // its earlier value.
    RememberCheck->OnTrue = MakeLink<&TQXStrList::Add>(0, Samples.get());
    RememberCheck->OnFalse = MakeLink<&TQXStrPart::Split>(0, FrameLineSplitter.get());
    ConnectRecognition();
}

// The links of one recognition: the walk over the samples and the scoring.
void TClassMultiElement_F6B57C::ConnectRecognition() {
    // The frame's own label is not kept; its event only resets the best score. That must happen
    // before OnTail, because writing the frame pattern starts the whole walk.
    FrameLineSplitter->OnHead = MakeLink<&TQXMemory::Clear>(1, BestScoreMemory.get());
    FrameLineSplitter->OnTail = MakeLink<&TQXMemory::Write>(0, FramePatternMemory.get());
    FramePatternMemory->OnData = MakeLink<&TQXArrayEnum::Enumerate>(0, SampleWalker.get());
    SampleWalker->Source = MakeLink<&TQXStrList::Items>(2, Samples.get());
    SampleWalker->OnItem = MakeLink<&TQXStrPart::Split>(0, StoredLineSplitter.get());
    SampleWalker->OnEnd = MakeLink<&TQXEditMulti::Exit>(OnRecognised, EditMulti.get());
    // The label must be stored before the pattern: writing the pattern runs the scorer, and a
    // better score builds its text from LabelMemory at once.
    StoredLineSplitter->OnHead = MakeLink<&TQXMemory::Write>(0, LabelMemory.get());
    StoredLineSplitter->OnTail = MakeLink<&TQXMemory::Write>(0, StoredPatternMemory.get());
    StoredPatternMemory->OnData = MakeLink<&TQXMultiElement::Enter>(ScorerSchema::Evaluate, Scorer.get());
    Scorer->Import[ScorerSchema::FramePattern] = MakeLink<&TQXMemory::Value>(0, FramePatternMemory.get());
    Scorer->Import[ScorerSchema::StoredPattern] = MakeLink<&TQXMemory::Value>(0, StoredPatternMemory.get());
    Scorer->OnExit[ScorerSchema::OnScore] = MakeLink<&TQXIf_else::Compare>(0, BetterScore.get());
    BetterScore->Right = MakeLink<&TQXGetData::Value>(0, BestScoreReader.get());
    BetterScore->OnTrue = MakeLink<&TQXMemory::Write>(0, BestScoreMemory.get());
    BestScoreReader->Data = MakeLink<&TQXMemory::Value>(0, BestScoreMemory.get());
    // The text is built at each improvement, while LabelMemory still holds the label of that
    // sample. After the walk it would hold the label of the last sample instead.
    BestScoreMemory->OnData = MakeLink<&TQXFormatStr::Build>(0, ResultFormat.get());
    ResultFormat->Argument[0] = MakeLink<&TQXGetData::Value>(1, BestScoreReader.get());
    ResultFormat->Argument[1] = MakeLink<&TQXMemory::Value>(0, LabelMemory.get());
    ResultFormat->OnResult = MakeLink<&TQXMemory::Write>(0, ResultMemory.get());
}
