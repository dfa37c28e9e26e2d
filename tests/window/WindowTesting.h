#pragma once
// Helpers for the window element tests: a headless display with events
// switched on, a probe that records what elements fire, a value point with
// a fixed answer, a started main form to put controls on, and a plain
// control window class for the base element's tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/Headless.h"
#include "platform/window/Types.h"
#include "runtime/Share.h"
#include "window/Win.h"
#include "window/qxMainForm.h"

namespace wtest {

// Records every value fired into it, with the point index of the link.
class Probe {
public:
    void Receive(TData& data, uint16_t index);
    TLink Link(uint16_t index = 0) { return MakeLink<&Probe::Receive>(index, this); }

    struct Hit {
        uint16_t index;
        TData value;
    };
    std::vector<Hit> hits;

    int Count() const { return int(hits.size()); }
    int Count(uint16_t index) const;
    // The integers fired, in order (non-integers as INT32_MIN).
    std::vector<int32_t> Ints() const;
    std::vector<std::string> Strings() const;
    // The indices of the hits, in order.
    std::vector<uint16_t> Order() const;
    void Clear() { hits.clear(); }
    // Runs while a value arrives (after it is recorded).
    std::function<void(const TData&)> onHit;
};

// A value point that answers a fixed value and counts its pulls.
class Source {
public:
    explicit Source(TData value = TData{}) : value_(value) {}
    void Value(TData& data, uint16_t) {
        ++pulls;
        data = value_;
    }
    TLink Link(uint16_t index = 0) { return MakeLink<&Source::Value>(index, this); }
    void Set(TData value) { value_ = value; }
    int pulls = 0;

private:
    TData value_;
};

TData Int(int32_t v);
TData Str(std::string_view s);
TData Real(double v);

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
