/*
 * Checks how NearestFrameSize picks from the sizes a camera offers, given as single sizes, stepped
 * ranges or both. A table pairs each offer and wanted size with the one size expected, covering
 * distance, ties, rounding to a range's grid and entries to skip. A second test expects an empty
 * result when nothing can be used.
 */
#include "platform/capture/FrameSizeChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::capture;

FrameSizeRange D(int w, int h) { return FrameSizeRange::Discrete(w, h); }

TEST(FrameSizeChoice, PicksTheOfferedSizeNearestToTheWantedOne) {
    // Most rows want this size. Of 160x120 and 320x240 the first wins, being 16 and 24 off against
    // 144 and 96.
    const FrameSize qcif{176, 144};
    const struct {
        const char* what;
        // A range lists minimum, maximum and step for the width, then for the height. Widths 100
        // to 175 in steps of 50 are 100 and 150, so 176 gets 150, not the maximum.
        std::vector<FrameSizeRange> offered;
        FrameSize wanted;
        FrameSize chosen;
    } cases[] = {
        {"exact size offered", {D(640, 480), D(176, 144), D(320, 240)}, qcif, {176, 144}},
        {"smaller beats much larger", {D(640, 480), D(320, 240), D(160, 120)}, qcif, {160, 120}},
        {"only one offered", {D(1280, 720)}, qcif, {1280, 720}},
        {"order does not matter", {D(160, 120), D(320, 240), D(640, 480)}, qcif, {160, 120}},
        {"distance counts both axes", {D(176, 300), D(250, 144)}, qcif, {250, 144}},
        {"tie goes to the larger", {D(170, 144), D(182, 144)}, qcif, {182, 144}},
        {"full tie goes to the first", {D(110, 90), D(90, 110)}, {100, 100}, {110, 90}},
        {"full tie goes to the first, reversed", {D(90, 110), D(110, 90)}, {100, 100}, {90, 110}},
        {"continuous range hits it", {{64, 1920, 1, 48, 1080, 1}}, qcif, {176, 144}},
        {"stepwise rounds to its grid", {{160, 640, 40, 120, 480, 30}}, qcif, {160, 150}},
        {"stepwise halfway rounds up", {{100, 1000, 10, 100, 1000, 10}}, {175, 145}, {180, 150}},
        {"stepwise below its minimum", {{320, 1280, 32, 240, 960, 24}}, qcif, {320, 240}},
        {"stepwise above its maximum", {{32, 96, 16, 24, 72, 8}}, qcif, {96, 72}},
        {"maximum off the grid", {{100, 175, 50, 100, 100, 1}}, qcif, {150, 100}},
        {"zero step counts as one", {{100, 200, 0, 100, 200, 0}}, qcif, {176, 144}},
        {"range and discrete mixed", {D(160, 120), {320, 640, 32, 240, 480, 24}}, qcif, {160, 120}},
        {"unusable entries ignored", {D(0, 0), {300, 200, 1, 100, 100, 1}, D(-5, 10), D(640, 480)}, qcif, {640, 480}},
    };
    for (const auto& c : cases) {
        const auto chosen = NearestFrameSize(c.offered, c.wanted);
        // Stops the test at the first row without a result, since the lines below dereference it.
        ASSERT_TRUE(chosen.has_value()) << c.what;
        EXPECT_EQ(chosen->width, c.chosen.width) << c.what;
        EXPECT_EQ(chosen->height, c.chosen.height) << c.what;
    }
}

TEST(FrameSizeChoice, NothingWhenNoEntryIsUsable) {
    EXPECT_FALSE(NearestFrameSize({}, {176, 144}));
    // One zero side is enough to rule out a size, even with the height matching, and so is a
    // minimum above its maximum.
    const std::vector<FrameSizeRange> unusable = {D(0, 144), {200, 100, 1, 10, 10, 1}};
    EXPECT_FALSE(NearestFrameSize(unusable, {176, 144}));
}

}  // namespace
