#pragma once
// The program's training store sub-schema in its container, driven through
// the container's points the way the main window drives it: learn a line
// after a remember request, present a frame line, pull the result text,
// and save the samples. Events must be on while it is driven (EventScope).

#include <optional>
#include <string>
#include <vector>

#include "runtime/qxMultiElement.h"

class TClassMultiElement_F6B57C;

namespace tool {

class StoreRunner {
public:
    StoreRunner();
    ~StoreRunner();
    StoreRunner(const StoreRunner&) = delete;
    StoreRunner& operator=(const StoreRunner&) = delete;

    // Loads a training file as OpenStore loads the one in the program's
    // folder: the path goes to the store's file path memory, which loads it.
    void OpenAt(const std::string& path);
    // "Запомнить": the next frame line presented becomes a sample.
    void Remember();
    // "Запомнить", then the frame line: the line becomes a sample unchanged.
    void Learn(const std::string& line);
    // A sampled frame's line label "=" pattern: recognised.
    void Present(const std::string& line);
    // The text the result label shows.
    std::string ResultText();
    // The samples the store holds.
    std::vector<std::string> Samples() const;
    // "Сохранить обучение" to `path`: the samples in the string list's file
    // format, replacing the file atomically. Where the window tells of a
    // failed save in a message box, this returns false with the system's
    // error number in `error`; the old file is then left as it was.
    bool SaveAt(const std::string& path, int& error) const;

    // The Present input, for the sampler's OnRecord to fire into.
    TLink PresentLink();

private:
    void Enter(uint16_t index, TData value);

    TQXMultiElement container_{0};
    TClassMultiElement_F6B57C* schema_ = nullptr;
};

// A result text "<score>проц.=<label>" taken apart.
struct Recognition {
    int score = 0;
    std::string label;  // Windows-1251
};
std::optional<Recognition> ParseResultText(const std::string& text);

}  // namespace tool
