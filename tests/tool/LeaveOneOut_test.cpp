// The leave-one-out of check, worked out on packed patterns, against the
// program's training store itself: a fresh store per sample that learnt
// every other line. Random files of every size up to 60 samples and a few
// larger ones up to 2,000, with the odd lines the store meets (short, long,
// empty and non-binary patterns, "=" and "%" in labels, lines without "=",
// copies and inverses), must give the same result text for every sample.
// And check's progress line, on a clock the test moves.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ToolTestSupport.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tool/CheckProgress.h"
#include "tool/LeaveOneOut.h"
#include "tool/TrainingFile.h"

namespace {

using namespace tool_test;

std::string RandomPattern(std::mt19937& random, size_t length) {
    std::string pattern(length, '0');
    for (char& c : pattern) c = random() % 2 ? '1' : '0';
    return pattern;
}

// A training file of `samples` lines, most of them the sampler's, some odd.
Lines RandomLines(std::mt19937& random, size_t samples) {
    static const char* const kLabels[] = {"A", "B", "\xCA\xF0\xF3\xE3", "", "x%2", "%1", "p%%2q", "a=b"};
    Lines lines;
    while (lines.size() < samples) {
        const std::string label = kLabels[random() % std::size(kLabels)];
        const unsigned kind = random() % 100;
        std::string line;
        if (kind < 3) line = label;                                                           // no "="
        else if (kind < 6) line = label + "=";                                                // no pattern
        else if (kind < 10) line = label + "=" + RandomPattern(random, random() % 99);        // short
        else if (kind < 13) line = label + "=" + RandomPattern(random, 100 + random() % 20);  // long
        else if (kind < 16) line = label + "=01x" + RandomPattern(random, 96);                // not binary
        else if (kind < 24 && !lines.empty()) line = lines[random() % lines.size()];          // a copy
        else if (kind < 30 && !lines.empty()) {
            const std::string& other = lines[random() % lines.size()];
            line = "B=" + Inverted(other.substr(std::min(other.size(), other.find('=') + 1)));  // an inverse
        } else line = label + "=" + RandomPattern(random, 99);
        lines.push_back(line);
    }
    return lines;
}

TEST(LeaveOneOut, LeaveOneOut_PackedGivesTheStoresResultForEverySampleOfRandomFiles) {
    capture_test::TempFolder folder;
    const std::string path = folder.Path("random.dat");
    std::mt19937 random(2026);
    std::vector<size_t> sizes;
    for (size_t n = 0; n <= 60; ++n) sizes.push_back(n);
#if !defined(__SANITIZE_ADDRESS__)
    // The stores take the square of the samples; the sanitizers' build
    // keeps to the small sizes.
    for (size_t n : {250, 1000, 2000}) sizes.push_back(n);
#endif
    for (const size_t size : sizes) {
        SCOPED_TRACE(size);
        WriteTrainingFile(path, RandomLines(random, size));
        const auto file = tool::ReadTrainingFile(path);
        ASSERT_TRUE(file) << file.Error();
        const auto packed = tool::RunLeaveOneOut(*file);
        const auto stores = tool::RunLeaveOneOutInStores(*file);
        ASSERT_EQ(packed.size(), stores.size());
        for (size_t i = 0; i < packed.size(); ++i) {
            SCOPED_TRACE(file->samples[i].text);
            EXPECT_EQ(packed[i].resultText, stores[i].resultText);
            EXPECT_EQ(packed[i].recognised, stores[i].recognised);
            EXPECT_EQ(packed[i].score, stores[i].score);
            EXPECT_EQ(packed[i].winner, stores[i].winner);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(LeaveOneOut, PackedPattern_ScoresAsTheScoringLoopOnItsEdgeCases) {
    const std::string p = OnesThenZeros(60);
    const struct {
        std::string a, b;
        int matches;
    } cases[] = {
        {Ones(), Ones(), 99},
        {Ones(), Zeros(), 0},
        {p, OnesThenZeros(50), 89},
        {Ones(), "", 0},  // an empty text compares nothing
        {"", "", 0},
        {"0101", "0101", 99},  // past the end of both: a match
        {"0101", "0111", 98},
        {"01", Ones(), 1},                 // past the end of one: no match
        {Ones() + "0", Ones() + "1", 99},  // after 99 nothing counts
        {"x" + Ones().substr(1), Ones(), 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Matches(tool::PackedPattern(c.a), tool::PackedPattern(c.b)), c.matches);
        EXPECT_EQ(Matches(tool::PackedPattern(c.b), tool::PackedPattern(c.a)), c.matches);
    }
    EXPECT_EQ(tool::ScoreOf(99), 99);
    EXPECT_EQ(tool::ScoreOf(0), 99);
    EXPECT_EQ(tool::ScoreOf(49), 1);
    EXPECT_EQ(tool::ScoreOf(50), 1);
    EXPECT_EQ(tool::ScoreOf(60), 21);
}

// The clock the progress reads: moved by the test.
std::chrono::steady_clock::time_point gNow;
std::chrono::steady_clock::time_point Now() { return gNow; }

TEST(LeaveOneOut, CheckProgress_SilentForASecondThenCountsOnATerminalAndEveryFewSecondsIntoAPipe) {
    using std::chrono::milliseconds;
    const struct {
        bool terminal;
        std::string said;
    } cases[] = {
        // Nothing in the first second; then at most every 100 ms, written
        // over in place; the last count ends the line.
        {true,
         "\rleave-one-out: 3 of 10 samples done\rleave-one-out: 5 of 10 samples done"
         "\rleave-one-out: 7 of 10 samples done\rleave-one-out: 8 of 10 samples done"
         "\rleave-one-out: 9 of 10 samples done\rleave-one-out: 10 of 10 samples done\n"},
        // A line at one second, the next five seconds later; no last line
        // is owed.
        {false, "leave-one-out: 3 of 10 samples done\nleave-one-out: 9 of 10 samples done\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        gNow = {};
        std::ostringstream err;
        tool::CheckProgress progress(err, c.terminal, &Now);
        // Sample k done at these times (ms).
        const int at[] = {0, 500, 999, 1000, 1050, 1100, 1150, 1200, 5000, 6100, 6150};
        for (size_t k = 1; k <= 10; ++k) {
            gNow = std::chrono::steady_clock::time_point(milliseconds(at[k]));
            progress.Done(k, 10);
        }
        EXPECT_EQ(err.str(), c.said);
    }
}

TEST(LeaveOneOut, CheckProgress_AQuickRunSaysNothing) {
    gNow = {};
    std::ostringstream err;
    tool::CheckProgress progress(err, true, &Now);
    for (size_t k = 1; k <= 1000; ++k) {
        gNow = std::chrono::steady_clock::time_point(std::chrono::microseconds(k * 900));
        progress.Done(k, 1000);
    }
    EXPECT_EQ(err.str(), "");
}

}  // namespace
