/*
 * Counts the positions at which two patterns hold the same character and turns the count into a
 * score. Evaluate rewinds the counter and runs the loop; each step takes a character of the frame
 * pattern, keeps it, takes the stored pattern's character at the same position and compares the
 * two. When the loop is done, the formula reads the counter, and the result is stored and sent out
 * through OnScore.
 */
#include "app/qxMultiElement_F7027C.h"

TClassMultiElement_F7027C::TClassMultiElement_F7027C(platform::HWND) {
    // No element of this schema has a window: the parent window is not used.
    CreateElements();
    Connect();
    Boundary = EditMulti.get();
    EditMulti->Schema = this;
}

TClassMultiElement_F7027C::~TClassMultiElement_F7027C() {
    // Reverse order of creation.
    ScoreMemory.reset();
    ScoreFormula.reset();
    StartHub.reset();
    MatchCounter.reset();
    SameChar.reset();
    FrameCharMemory.reset();
    StoredChar.reset();
    FrameChar.reset();
    PositionLoop.reset();
    EditMulti.reset();
}

TQXEditMulti* TClassMultiElement_F7027C::Factory(platform::HWND parent) {
    return (new TClassMultiElement_F7027C(parent))->Boundary;
}

// The position loop and the comparison of one position; the counting and the
// formula follow in CreateScoring.
void TClassMultiElement_F7027C::CreateElements() {
    EditMulti = std::make_unique<TQXEditMulti>();
    EditMulti->OnEnter.resize(kEnterCount);
    EditMulti->Export.resize(kExportCount);

    PositionLoop = std::make_unique<TQXFor>();
    PositionLoop->SetFirst(1);
    // 99 is the sampler's 11 x 9 cells, and the 49.5 in the score formula is half of it; these
    // numbers must change together.
    PositionLoop->SetLast(99);
    PositionLoop->SetIncrement(1);
    PositionLoop->SetLastIncluded(true);
    PositionLoop->SetValuesFromInput(false);

    FrameChar = std::make_unique<TQXCopy>();
    FrameChar->SetPosition(0);
    FrameChar->SetCount(1);

    StoredChar = std::make_unique<TQXCopy>();
    StoredChar->SetPosition(0);
    StoredChar->SetCount(1);

    FrameCharMemory = std::make_unique<TQXMemory>();

    SameChar = std::make_unique<TQXIf_else>();
    SameChar->SetRelation(0);

    CreateScoring();
}

void TClassMultiElement_F7027C::CreateScoring() {
    MatchCounter = std::make_unique<TQXCounter>();
    MatchCounter->SetLower(0);
    MatchCounter->SetUpper(1000);
    MatchCounter->SetIncrement(1);
    MatchCounter->SetCountDown(false);
    MatchCounter->SetInitial(0);

    StartHub = std::make_unique<TQXHub>();
    StartHub->InCount = 1;
    StartHub->SetOutCount(2);

    ScoreFormula = std::make_unique<TQXMathParse>();
    ScoreFormula->SetArgumentCount(1);
    // The score is the distance from half the positions matching: 90 matches give 81, 50 give 1,
    // and both 99 and 0 give 99. A fully inverted pattern therefore scores as high as an identical
    // one.
    ScoreFormula->SetExpression(AnsiString("abs(%1-49.5)*2"));
    ScoreFormula->ResultType = 0;
    ScoreFormula->SetDefault(0);
    ScoreFormula->SetAngleMode(0);

    ScoreMemory = std::make_unique<TQXMemory>();
}

void TClassMultiElement_F7027C::Connect() {
    EditMulti->OnEnter[Evaluate] = MakeLink<&TQXHub::Distribute>(0, StartHub.get());
    // Without the rewind before the loop, matches of the previous evaluation would be added to
    // this one.
    StartHub->OnOut[0] = MakeLink<&TQXCounter::Rewind>(2, MatchCounter.get());
    StartHub->OnOut[1] = MakeLink<&TQXFor::Run>(0, PositionLoop.get());
    PositionLoop->OnCycle = MakeLink<&TQXCopy::Extract>(0, FrameChar.get());
    PositionLoop->OnDone = MakeLink<&TQXMathParse::Calc>(0, ScoreFormula.get());
    FrameChar->Text = MakeLink<&TQXEditMulti::Import>(FramePattern, EditMulti.get());
    FrameChar->OnResult = MakeLink<&TQXMemory::Write>(0, FrameCharMemory.get());
    FrameCharMemory->OnData = MakeLink<&TQXCopy::Extract>(0, StoredChar.get());
    StoredChar->Text = MakeLink<&TQXEditMulti::Import>(StoredPattern, EditMulti.get());
    // By now the event carries the frame's character, so the position has to be pulled from the
    // loop. FrameChar needs no such link: it gets the position with the OnCycle event.
    StoredChar->Position = MakeLink<&TQXFor::Current>(0, PositionLoop.get());
    StoredChar->OnResult = MakeLink<&TQXIf_else::Compare>(0, SameChar.get());
    SameChar->Right = MakeLink<&TQXMemory::Value>(0, FrameCharMemory.get());
    SameChar->OnTrue = MakeLink<&TQXCounter::Advance>(0, MatchCounter.get());
    ScoreFormula->Argument[0] = MakeLink<&TQXCounter::Value>(0, MatchCounter.get());
    ScoreFormula->OnResult = MakeLink<&TQXMemory::Write>(0, ScoreMemory.get());
    // The score is stored before it is sent, so the Score export already answers the new value
    // while OnScore is handled.
    ScoreMemory->OnData = MakeLink<&TQXEditMulti::Exit>(OnScore, EditMulti.get());
    EditMulti->Export[Score] = MakeLink<&TQXMemory::Value>(0, ScoreMemory.get());
}
