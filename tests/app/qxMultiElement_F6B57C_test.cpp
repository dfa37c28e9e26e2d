// The training store sub-schema inside a container, built the way the main
// window schema builds it, driven through its five inputs with what the
// buttons, the start-up hub and the frame sampler send, and read through its
// ResultText value point. Files live in a temporary folder: the tests hand
// the store a path through FilePathMemory, the element OpenStore fills, and
// only the one test of OpenStore itself touches the file beside the test
// program (and puts back what it found).
#include "app/qxMultiElement_F6B57C.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Paths.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TrainingLines.h"

namespace {

using app::StoreDriver;
using storetest::Lines;

using storetest::Cp;
using storetest::Ones;
using storetest::Zeros;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A pattern that agrees with Ones() in exactly `agree` positions.
std::string AgreeWithOnes(int agree) { return std::string(agree, '1') + std::string(99 - agree, '0'); }

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        EnableEvents();  // the program switches events on after building
    }
    void TearDown() override { DisableEvents(); }
    std::string File(const std::string& name = "Vevidadido.dat") const { return folder.Path(name); }

    testsupport::TempFolder folder;
    StoreDriver store;
};

TEST_F(Store, Store_EmptyStoreGivesZeroPercentAndFiresOnRecognisedWithNull) {
    store.OpenAt(File());  // no file there: nothing is loaded
    EXPECT_EQ(store.Samples(), Lines{});
    store.Present(Cp("А="_cp) + Ones());
    EXPECT_EQ(store.ResultText(), "0\xEF\xF0\xEE\xF6.=");  // "0проц.=" in Windows-1251
    EXPECT_EQ(store.Recognitions(), 1);
    EXPECT_EQ(store.LastRecognisedType(), dtNULL);
}

TEST_F(Store, Store_RecognisesTheBestSampleWithItsScoreAndLabel) {
    const struct {
        const char* name;
        Lines learnt;
        std::string frame;
        std::string result;
    } cases[] = {
        {"identical frame", {Cp("А="_cp) + Ones()}, Ones(), Cp("99проц.=А"_cp)},
        {"inverse pattern", {Cp("А="_cp) + Ones()}, Zeros(), Cp("99проц.=А"_cp)},
        {"tie goes to the later sample", {Cp("А="_cp) + Ones(), Cp("Б="_cp) + Ones()}, Ones(), Cp("99проц.=Б"_cp)},
        {"agree in 49", {"p=" + Ones()}, AgreeWithOnes(49), Cp("1проц.=p"_cp)},
        {"agree in 50", {"p=" + Ones()}, AgreeWithOnes(50), Cp("1проц.=p"_cp)},
        {"agree in 60", {"p=" + Ones()}, AgreeWithOnes(60), Cp("21проц.=p"_cp)},
        {"better earlier sample keeps winning",
         {"good=" + Ones(), "bad=" + AgreeWithOnes(60)},
         AgreeWithOnes(90),
         Cp("81проц.=good"_cp)},
        // "a=b" stores a=b=<pattern>: label a, pattern "b=" + ones, so positions
        // 1 and 2 differ from an all-ones frame and 97 agree.
        {"label containing =", {"a=b=" + Ones()}, Ones(), Cp("95проц.=a"_cp)},
        {"empty label", {"=" + Ones()}, Ones(), Cp("99проц.="_cp)},
        {"sample without a pattern scores 99", {"x=" + AgreeWithOnes(60), Cp("Б="_cp)}, Ones(), Cp("99проц.=Б"_cp)},
        {"later 99 beats a sample without a pattern", {Cp("Б="_cp), "full=" + Zeros()}, Zeros(), Cp("99проц.=full"_cp)},
        {"lines without = take no part", {"noequals", "n=" + AgreeWithOnes(60), ""}, Ones(), Cp("21проц.=n"_cp)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDriver fresh;
        for (const std::string& line : c.learnt) fresh.Learn(line);
        ASSERT_EQ(fresh.Samples(), c.learnt);
        EXPECT_EQ(fresh.Recognitions(), 0) << "learnt frames are not recognised";
        fresh.Present("typed=" + c.frame);
        EXPECT_EQ(fresh.ResultText(), c.result);
        EXPECT_EQ(fresh.Recognitions(), 1);
    }
}

TEST_F(Store, Store_OneRememberRequestStoresExactlyTheNextFrame) {
    store.Remember();
    store.Remember();
    store.Present("one=" + Ones());
    store.Present("two=" + Zeros());
    EXPECT_EQ(store.Samples(), Lines{"one=" + Ones()});
    EXPECT_EQ(store.Recognitions(), 1) << "the second frame is recognised";
    EXPECT_EQ(store.ResultText(), Cp("99проц.=one"_cp));
}

TEST_F(Store, Store_ClearCancelsAPendingRememberRequest) {
    store.Learn("kept=" + Ones());
    store.Remember();
    store.ForgetAll();
    store.Present("late=" + Ones());
    EXPECT_EQ(store.Samples(), Lines{});
    EXPECT_EQ(store.Recognitions(), 1);
    EXPECT_EQ(store.ResultText(), Cp("0проц.="_cp)) << "no sample was ever split";
}

TEST_F(Store, Store_AfterAClearTheResultNamesTheLastLabelSplit) {
    store.Learn(Cp("А="_cp) + Ones());
    store.Learn(Cp("Б="_cp) + Zeros());
    store.Present("f=" + Ones());
    EXPECT_EQ(store.ResultText(), Cp("99проц.=Б"_cp));
    store.ForgetAll();
    store.Present("f=" + Ones());
    EXPECT_EQ(store.ResultText(), Cp("0проц.=Б"_cp));
}

TEST_F(Store, Store_FrameLineWithoutEqualsIsNeitherRecognisedNorReported) {
    store.Learn("a=" + Ones());
    store.Present("f=" + Ones());
    store.Present(Ones());
    EXPECT_EQ(store.Recognitions(), 1);
    EXPECT_EQ(store.ResultText(), Cp("99проц.=a"_cp));
}

TEST_F(Store, Store_SaveThenLoadGivesTheSameLinesInTheSameOrder) {
    store.OpenAt(File());
    const Lines learnt = {Cp("Б="_cp) + Zeros(), "=" + Ones(), "a=b=" + AgreeWithOnes(60)};
    for (const std::string& line : learnt) store.Learn(line);
    store.SaveStore();
    std::string bytes;
    for (const std::string& line : learnt) bytes += line + "\r\n";
    EXPECT_EQ(ReadBytes(File()), bytes);

    StoreDriver restarted;
    restarted.OpenAt(File());
    EXPECT_EQ(restarted.Samples(), learnt);
    // Б (identical) and the empty label (inverse) tie at 99: the later line
    // wins, so the reloaded order decides.
    restarted.Present("f=" + Zeros());
    EXPECT_EQ(restarted.ResultText(), Cp("99проц.="_cp));
}

TEST_F(Store, Store_SavingAnEmptyStoreWritesAnEmptyFileThatLoadsEmpty) {
    WriteBytes(File(), "old=" + Ones() + "\r\n");
    store.OpenAt(File());
    ASSERT_EQ(store.Samples().size(), 1u);
    store.ForgetAll();
    store.SaveStore();
    EXPECT_EQ(ReadBytes(File()), "");
    StoreDriver restarted;
    restarted.Learn("stale=" + Ones());
    restarted.OpenAt(File());
    EXPECT_EQ(restarted.Samples(), Lines{});
}

TEST_F(Store, Store_LoadingAFileCancelsAPendingRememberRequest) {
    WriteBytes(File(), "a=" + Ones() + "\r\n");
    store.Remember();
    store.OpenAt(File());
    store.Present("f=" + Zeros());
    EXPECT_EQ(store.Samples(), Lines{"a=" + Ones()});
    EXPECT_EQ(store.ResultText(), Cp("99проц.=a"_cp));
}

TEST_F(Store, Store_TrainingFileWithLfLinesLoadsAsOneSample) {
    WriteBytes(File(), "a=" + Ones() + "\nb=" + Zeros() + "\n");
    store.OpenAt(File());
    ASSERT_EQ(store.Samples().size(), 1u);
    store.Present("f=" + Ones());
    EXPECT_EQ(store.ResultText(), Cp("99проц.=a"_cp)) << "only the first 99 bytes after the first = count";
}

// Puts back whatever the training file beside the test program was.
class FileBesideProgram {
public:
    FileBesideProgram() : path_(platform::ExecutableFolder() + "Vevidadido.dat") {
        if (std::filesystem::exists(path_)) saved_ = ReadBytes(path_);
    }
    ~FileBesideProgram() {
        std::error_code ignored;
        if (saved_) WriteBytes(path_, *saved_);
        else std::filesystem::remove(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> saved_;
};

TEST_F(Store, Store_OpenStoreLoadsVevidadidoDatFromTheProgramFolderAndSaveWritesIt) {
    FileBesideProgram file;
    WriteBytes(file.Path(), "one=" + Ones() + "\r\ntwo=" + Zeros() + "\r\n");
    store.OpenStore();
    EXPECT_EQ(store.Samples(), (Lines{"one=" + Ones(), "two=" + Zeros()}));
    EXPECT_EQ(store.FilePath(), file.Path());

    store.Learn("three=" + Ones());
    store.SaveStore();
    EXPECT_EQ(ReadBytes(file.Path()), "one=" + Ones() + "\r\ntwo=" + Zeros() + "\r\nthree=" + Ones() + "\r\n");
}

}  // namespace
