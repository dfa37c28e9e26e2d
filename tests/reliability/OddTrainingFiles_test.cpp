// Training files that no save of ours writes: other line ends, NUL bytes,
// binary garbage, very long lines, a file of 50 MB. The store loads each one
// by the loading rules, recognises frames against it, and its next save
// writes a file in the proper format that loads back line for line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/support/TrainingLines.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace oddTrainingFiles_test {

using namespace reliability;
using namespace storetest;
using app::StoreDriver;
using namespace std::string_literals;

namespace {

std::string Percent(const std::string& score, const std::string& label) {
    return score + std::string("проц.="_cp) + label;
}

class OddTrainingFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        EnableEvents();
    }
    void TearDown() override { DisableEvents(); }

    std::string File() const { return folder.Path("Vevidadido.dat"); }

    // Loads `bytes` as the training file, then checks that a save writes
    // the loaded lines in the proper format and that they load back.
    Lines LoadAndResave(StoreDriver& store, const std::string& bytes) {
        WriteRaw(File(), bytes);
        store.OpenAt(File());
        const Lines loaded = store.Samples();
        store.SaveStore();
        EXPECT_EQ(platform::ReadWholeFile(File()), FileBytes(loaded));
        StoreDriver again;
        again.OpenAt(File());
        EXPECT_EQ(again.Samples(), loaded);
        return loaded;
    }

    TempFolder folder;
};

TEST_F(OddTrainingFile, LineEndsNulBytesAndLongLinesLoadByTheRulesAndSaveInTheProperFormat) {
    const std::string mega(1 << 20, '1');
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
        std::string result;  // for a frame of ones
    } cases[] = {
        {"LF only: one line",
         "a=" + Ones() + "\nb=" + Zeros() + "\n",
         {"a=" + Ones() + "\nb=" + Zeros() + "\n"},
         Percent("99", "a")},
        {"CR only: line by line",
         "a=" + Zeros() + "\rb=" + Ones() + "\r",
         {"a=" + Zeros(), "b=" + Ones()},
         Percent("99", "b")},
        {"CR LF, CR and LF mixed",
         "a=" + Ones() + "\r\n\rb\nc=" + Zeros(),
         {"a=" + Ones(), "", "b\nc=" + Zeros()},
         Percent("99", "b\nc")},
        {"NUL inside a line and at a line's start",
         "x\0y="s + Ones() + "\r\nz=" + Ones() + "\r\n\0w=\r\n"s,
         {"x", "z=" + Ones()},
         Percent("99", "z")},
        {"a line of 1 MB",
         "short=" + std::string(60, '1') + "\r\nbig=" + mega + "\r\n",
         {"short=" + std::string(60, '1'), "big=" + mega},
         Percent("99", "big")},
        {"a label of 1 MB", mega + "=" + Ones() + "\r\n", {mega + "=" + Ones()}, Percent("99", mega)},
        {"only line breaks", "\r\n\r\n\r", {"", "", ""}, Percent("0", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDriver store;
        EXPECT_EQ(LoadAndResave(store, c.bytes), c.lines);
        store.Present("f=" + Ones());
        EXPECT_EQ(store.Recognitions(), 1);
        EXPECT_EQ(store.ResultText(), c.result);
    }
}

TEST_F(OddTrainingFile, BinaryGarbageLoadsRecognisesAndSavesInTheProperFormat) {
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(std::size_t(random() % 20000), '\0');
        for (char& b : bytes) b = char(random() % 256);
        if (round % 2 && !bytes.empty()) bytes[0] = 'g';  // a NUL at the very start reads as an empty file
        StoreDriver store;
        const Lines loaded = LoadAndResave(store, bytes);
        for (const std::string& line : loaded) EXPECT_EQ(line.find_first_of(std::string("\r\0", 2)), std::string::npos);
        store.Present("f=" + Ones());
        EXPECT_EQ(store.Recognitions(), 1);
        const std::string result = store.ResultText();
        EXPECT_EQ(result.find_first_not_of("0123456789"), result.find(std::string("проц.="_cp)));
    }
}

TEST_F(OddTrainingFile, AFileOf50MegabytesLoadsRecognisesAndSavesWhole) {
    // 48 samples with patterns of a megabyte each and a few ordinary ones:
    // recognition reads only the first 99 cells of each pattern, and the
    // wide ones, alternating 0 and 1, score 1 against a frame of ones.
    std::string alternating(1 << 20, '0');
    for (std::size_t i = 1; i < alternating.size(); i += 2) alternating[i] = '1';
    Lines lines;
    for (int i = 0; i < 48; ++i) lines.push_back("wide" + std::to_string(i) + "=" + alternating);
    lines.push_back(std::string("нули="_cp) + Zeros());
    lines.push_back("ones=" + Ones());
    std::string bytes = FileBytes(lines);
    while (bytes.size() < 50u << 20) {
        lines.push_back("pad=" + alternating);
        bytes += lines.back() + "\r\n";
    }
    StoreDriver store;
    EXPECT_EQ(LoadAndResave(store, bytes), lines);
    store.Present("f=" + Ones());
    EXPECT_EQ(store.ResultText(), Percent("99", "ones"));
    store.Learn(std::string("последний="_cp) + Ones());
    store.SaveStore();
    lines.push_back(std::string("последний="_cp) + Ones());
    StoreDriver again;
    again.OpenAt(File());
    EXPECT_EQ(again.Samples(), lines);
}

}  // namespace

}  // namespace oddTrainingFiles_test
