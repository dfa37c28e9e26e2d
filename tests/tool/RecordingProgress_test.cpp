// What learn tells on standard error while it records: lines once a second
// into a file or pipe, one line written over on a terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "tool/RecordingProgress.h"

namespace {

TEST(RecordingProgress, RecordingProgress_LinesOnceASecondOrOneLineWrittenOverOnATerminal) {
    // At 5 frames a second a count is due every fifth frame: of 7 frames, Taken(5) writes "2
    // frames left". A terminal gets one after each frame, and erases the line first, or the
    // shorter "1 frame left" would leave a letter of the old text behind. "storing" appears where
    // fewer frames are stored than taken.
    const struct {
        bool terminal;
        int frames;
        int stored;
        std::string expected;
    } cases[] = {
        {false, 7, 7,
         "vevidadido-tool: recording 7 frames from cam:0 (5 a second): hold the shape in front of the camera\n"
         "vevidadido-tool: 2 frames left\n"
         "vevidadido-tool: recorded 7 frames\n"},
        {false, 1, 1,
         "vevidadido-tool: recording 1 frame from cam:0 (5 a second): hold the shape in front of the camera\n"
         "vevidadido-tool: recorded 1 frame\n"},
        {true, 3, 2,
         "vevidadido-tool: recording 3 frames from cam:0 (5 a second, storing 2): hold the shape in front of the "
         "camera\n"
         "\r\033[Kvevidadido-tool: 2 frames left"
         "\r\033[Kvevidadido-tool: 1 frame left"
         "\r\033[Kvevidadido-tool: recorded 3 frames\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        tool::RecordingProgress progress(err, c.terminal, c.frames, c.stored, 5);
        progress.Start("cam:0");
        // Taken is given the number of frames done so far, from 1. The last one writes the closing
        // line; no other call ends the report.
        for (int n = 1; n <= c.frames; ++n) progress.Taken(n);
        EXPECT_EQ(err.str(), c.expected);
    }
}

// Start is not called, so the text holds counts alone. Break wipes the line, which lets "other"
// start at the left edge.
TEST(RecordingProgress, RecordingProgress_OtherOutputTakesTheTerminalLineAndTheCountComesBackAfterIt) {
    std::ostringstream err;
    tool::RecordingProgress progress(err, true, 3, 3, 5);
    progress.Taken(1);
    progress.Break();
    progress.Break();  // nothing more: the line is clear
    err << "other\n";
    progress.Taken(2);
    EXPECT_EQ(err.str(), "\r\033[Kvevidadido-tool: 2 frames left\r\033[Kother\n\r\033[Kvevidadido-tool: 1 frame left");
}

}  // namespace
