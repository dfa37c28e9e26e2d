#pragma once
// Helpers for the window element tests: a headless display with events
// switched on, a started main form to put controls on, and a plain control
// window class for the base element's tests. What elements fire is recorded
// and pulls are answered with the shared helpers of tests/support.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/WindowTypes.h"
#include "runtime/Share.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"
#include "window/Win.h"
#include "window/qxMainForm.h"

namespace wtest {

using testsupport::Int;
using testsupport::Real;
using testsupport::Recorder;
using testsupport::Source;
using testsupport::Str;

// A window element over a plain control of the test class "VvElementTest"
// (double clicks on, arrow cursor), which records the characters it
// receives; children can be placed on it.
class TestWin : public TQXWin {
public:
    explicit TestWin(platform::HWND parent) : TQXWin(parent) {}
    void Setup() override;
    // What reached the control's own procedure.
    std::string chars;
    std::vector<int32_t> keysDown;
};

// The test fixture: a fresh headless display with events on.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // A set-up, started and shown main form at (left, top, width, height).
    std::unique_ptr<TQXMainForm> MakeForm(int32_t left = 20, int32_t top = 20, int32_t width = 400,
                                          int32_t height = 300);
    // Sets up a TestWin on `parent` at the given place.
    std::unique_ptr<TestWin> MakeTestWin(platform::HWND parent, int32_t left, int32_t top, int32_t width,
                                         int32_t height);

    platform::headless::Display display;
};

}  // namespace wtest
