#pragma once
// The training store sub-schema in a container of its own, built and driven
// the way the main window builds and drives its Store: the container's
// inputs get what the buttons, the start-up hub and the frame sampler send,
// and the result text, the samples and the recognitions are read back. The
// tool's commands, the tests, the benchmarks and the fuzz target all drive
// the store through it. Events must be on while it is driven.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/qxMultiElement_F6B57C.h"
#include "platform/os/Result.h"
#include "runtime/qxMultiElement.h"

namespace app {

class StoreDriver {
public:
    using Schema = TClassMultiElement_F6B57C;

    StoreDriver();
    ~StoreDriver();
    StoreDriver(const StoreDriver&) = delete;
    StoreDriver& operator=(const StoreDriver&) = delete;

    // The container's inputs, with what the main window sends them.
    // OpenStore: loads "Vevidadido.dat" from the program's folder.
    void OpenStore();
    // "Очистить обучение": forgets every sample and a pending request.
    void ForgetAll();
    // "Запомнить": the next frame line presented becomes a sample.
    void Remember();
    // "Сохранить обучение": writes the samples where the store last opened,
    // telling of a failure in a message box.
    void SaveStore();
    // A sampled frame's line, label "=" pattern: learnt after Remember,
    // otherwise recognised.
    void Present(const AnsiString& line);
    // The Present input, for a frame sampler's OnRecord to fire into.
    const TLink& PresentLink() const { return present_; }

    // "Запомнить", then the line: it becomes a sample unchanged.
    void Learn(const std::string& line);
    void LearnAll(const std::vector<std::string>& lines);
    // OpenStore with `path` in place of the program folder's file: the path
    // goes where OpenStore puts the one it builds, and the store loads it.
    // Later SaveStore calls write there.
    void OpenAt(const std::string& path);
    // SaveStore's two steps to `path`, the samples in the string list's file
    // format replacing the file atomically, the replaced file kept as
    // `path`.bak (ReplaceFileKeepingBackup); where SaveStore shows a message
    // box, this fails with the system's error number, and the old file is
    // left as it was.
    platform::Result<void, int> SaveAt(const std::string& path) const;

    // The text the result label shows.
    std::string ResultText();
    // The samples the store holds, in order.
    std::vector<std::string> Samples() const;
    // The path OpenStore built or OpenAt gave (empty before either).
    std::string FilePath();
    // How often OnRecognised fired, and the type of its last value.
    int Recognitions() const { return recognitions_; }
    uint8_t LastRecognisedType() const { return lastRecognisedType_; }

private:
    void Enter(Schema::EnterPoint point, TData value);
    void Recognised(TData& data, uint16_t index);

    TQXMultiElement container_{0};
    Schema* schema_ = nullptr;
    TLink present_;
    int recognitions_ = 0;
    uint8_t lastRecognisedType_ = 0xFF;  // none yet
};

// Points a store at the training file `path` as OpenStore points it at the
// program folder's one, and loads it: for a store inside a whole program.
void OpenStoreAt(TClassMultiElement_F6B57C& store, const std::string& path);

// A result text "<score>проц.=<label>" taken apart.
struct Recognition {
    int score = 0;
    std::string label;  // Windows-1251
};
std::optional<Recognition> ParseResultText(const std::string& text);

}  // namespace app
