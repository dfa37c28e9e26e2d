#pragma once
// The scoring sub-schema: compares a frame pattern with a stored pattern
// position by position over the positions 1 to 99 and reports the score
// |matches - 49.5| * 2, an odd Integer from 1 to 99. Its container points
// are named in the class.

#include <cstdint>
#include <memory>

#include "platform/window/Handle.h"
#include "runtime/qxCopy.h"
#include "runtime/qxCounter.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxFor.h"
#include "runtime/qxHub.h"
#include "runtime/qxIf_else.h"
#include "runtime/qxMathParse.h"
#include "runtime/qxMemory.h"

class TClassMultiElement_F7027C : public TSchema {
public:
    // The container points by name. These are the only place their numbers
    // are written: the boundary, the training store's Scorer container and
    // everything else that drives the scorer size and wire them from here.
    // Evaluate computes one score from the two patterns pulled through
    // FramePattern and StoredPattern; OnScore fires it, Score answers the
    // last one.
    enum EnterPoint : uint16_t { Evaluate = 0 };
    enum ExitPoint : uint16_t { OnScore = 0 };
    enum ExportPoint : uint16_t { Score = 0 };
    enum ImportPoint : uint16_t { FramePattern = 0, StoredPattern = 1 };
    static constexpr uint16_t kEnterCount = Evaluate + 1;
    static constexpr uint16_t kExitCount = OnScore + 1;
    static constexpr uint16_t kExportCount = Score + 1;
    static constexpr uint16_t kImportCount = StoredPattern + 1;

    explicit TClassMultiElement_F7027C(platform::HWND parent);
    ~TClassMultiElement_F7027C() override;
    TClassMultiElement_F7027C(const TClassMultiElement_F7027C&) = delete;
    TClassMultiElement_F7027C& operator=(const TClassMultiElement_F7027C&) = delete;

    // Builds the sub-schema and hands its boundary to the container.
    static TQXEditMulti* Factory(platform::HWND parent);

    // the elements, in creation order
    std::unique_ptr<TQXEditMulti> EditMulti;
    std::unique_ptr<TQXFor> PositionLoop;
    std::unique_ptr<TQXCopy> FrameChar;
    std::unique_ptr<TQXCopy> StoredChar;
    std::unique_ptr<TQXMemory> FrameCharMemory;
    std::unique_ptr<TQXIf_else> SameChar;
    std::unique_ptr<TQXCounter> MatchCounter;
    std::unique_ptr<TQXHub> StartHub;
    std::unique_ptr<TQXMathParse> ScoreFormula;
    std::unique_ptr<TQXMemory> ScoreMemory;
    // the boundary again, as the factory returns it
    TQXEditMulti* Boundary = nullptr;

private:
    void CreateElements();
    void CreateScoring();
    void Connect();
};
