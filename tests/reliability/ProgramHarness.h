#pragma once
// The whole program on the headless display, as the entry builds it, with a
// YUV4MPEG2 file of our own standing in for the webcam and the training file
// moved from the program's folder to a temporary one of the harness's own
// (other tests share the program's folder and may run at the same time), so
// tests that use it need no lock.

#include <memory>
#include <string>

#include "app/qxMainForm_F443A8.h"
#include "app/qxMultiElement_F6B57C.h"
#include "tests/reliability/KillTesting.h"
#include "tests/support/HeadlessDisplay.h"

namespace reliability {

// A 176 x 144 stream in 4:4:4 of `frames` frames, each with its left
// `darkColumns` columns black and the rest white (limited range).
std::string DarkLeftFrames(int frames, int darkColumns);

// The pattern the sampler makes of such a frame at the start threshold.
std::string DarkLeftPattern(int darkCells);

class ProgramHarness {
public:
    // Starts the program on `video` (written to the folder as frames.y4m),
    // with an empty training file.
    explicit ProgramHarness(const std::string& video);
    // Starts the program on the capture list `captureList` instead (a
    // folder of pictures, say), as VEVIDADIDO_CAPTURE names it.
    struct CaptureList {
        std::string value;
    };
    explicit ProgramHarness(const CaptureList& captureList);
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    TClassMainForm_F443A8& Root() { return *root_; }
    TClassMultiElement_F6B57C& Store();
    platform::headless::Display& Display() { return display_; }
    const std::string& VideoPath() const { return video_; }
    // Where "Сохранить обучение" writes.
    std::string TrainingFile() const { return folder_.Path("Vevidadido.dat"); }

    std::string ResultText();
    // Runs the loop until the result label shows `text` (ticks come every
    // 200 ms) or `timeoutMs` passes.
    bool WaitForResult(const std::string& text, int timeoutMs = 5000);
    void Click(TQXWin& element);
    // Chooses "Обучение", puts `label` into the edit box by typing or by
    // pasting, and presses "Запомнить".
    void RememberAs(const std::string& label, bool paste);
    bool MainWindowAlive();
    // Ends the program as the entry does after its message loop, and starts
    // it again: the store loads the training file as it stands, as a second
    // start of the program loads the one in its folder.
    void Restart();

private:
    void Start();
    void End();

    TempFolder folder_;
    std::string video_;
    platform::headless::Display display_;
    std::unique_ptr<TClassMainForm_F443A8> root_;
};

}  // namespace reliability
