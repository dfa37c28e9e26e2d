#pragma once
// The training store and recognition sub-schema. It keeps the learnt samples
// (lines label "=" pattern) in a string list saved as "Vevidadido.dat" in the
// program's folder, learns the next frame after a remember request, and
// otherwise scores every frame against every sample with the scoring
// sub-schema and keeps the text "<score>проц.=<label>" of the best one (a
// later sample wins a tie). Its container points are named in the class.

#include <cstdint>
#include <memory>

#include "platform/window/Handle.h"
#include "runtime/qxArrayEnum.h"
#include "runtime/qxDir.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxFormatStr.h"
#include "runtime/qxGetData.h"
#include "runtime/qxIf_else.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "runtime/qxStrCat.h"
#include "runtime/qxStrList.h"
#include "runtime/qxStrPart.h"

class TClassMultiElement_F6B57C : public TSchema {
public:
    // The container points by name. These are the only place their numbers
    // are written: the boundary, the main window's Store container and
    // everything else that drives the store size and wire them from here.
    enum EnterPoint : uint16_t { OpenStore = 0, ForgetAll = 1, Remember = 2, SaveStore = 3, Present = 4 };
    enum ExitPoint : uint16_t { OnRecognised = 0 };
    enum ExportPoint : uint16_t { ResultText = 0 };
    static constexpr uint16_t kEnterCount = Present + 1;
    static constexpr uint16_t kExitCount = OnRecognised + 1;
    static constexpr uint16_t kExportCount = ResultText + 1;
    static constexpr uint16_t kImportCount = 0;

    explicit TClassMultiElement_F6B57C(platform::HWND parent);
    ~TClassMultiElement_F6B57C() override;
    TClassMultiElement_F6B57C(const TClassMultiElement_F6B57C&) = delete;
    TClassMultiElement_F6B57C& operator=(const TClassMultiElement_F6B57C&) = delete;

    // Builds the sub-schema and hands its boundary to the container.
    static TQXEditMulti* Factory(platform::HWND parent);

    // the elements, in creation order
    std::unique_ptr<TQXEditMulti> EditMulti;
    std::unique_ptr<TQXMemory> StoredPatternMemory;
    std::unique_ptr<TQXMemory> FramePatternMemory;
    std::unique_ptr<TQXMultiElement> Scorer;
    std::unique_ptr<TQXStrPart> StoredLineSplitter;
    std::unique_ptr<TQXMemory> FilePathMemory;
    std::unique_ptr<TQXStrCat> FilePathBuilder;
    std::unique_ptr<TQXMemory> BestScoreMemory;
    std::unique_ptr<TQXDir> ProgramFolder;
    std::unique_ptr<TQXIf_else> BetterScore;
    std::unique_ptr<TQXStrList> Samples;
    std::unique_ptr<TQXMemory> ResultMemory;
    std::unique_ptr<TQXGetData> BestScoreReader;
    std::unique_ptr<TQXMemory> LabelMemory;
    std::unique_ptr<TQXArrayEnum> SampleWalker;
    std::unique_ptr<TQXIf_else> RememberCheck;
    std::unique_ptr<TQXMemory> RememberFlag;
    std::unique_ptr<TQXStrPart> FrameLineSplitter;
    std::unique_ptr<TQXFormatStr> ResultFormat;
    // the boundary again, as the factory returns it
    TQXEditMulti* Boundary = nullptr;

private:
    void CreateElements(platform::HWND parent);
    void CreateRecognition();
    void Connect();
    void ConnectRecognition();
};
