// Walking a string list with the array enumerator, and the program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "runtime/qxArrayEnum.h"
#include "runtime/qxDir.h"
#include "runtime/qxStrList.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

using namespace testsupport;

namespace {

using Log = std::vector<std::string>;

// Items go to point 0 of the recorder, the end to point 1.
class ArrayEnum : public EventsOn {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so the base must be called explicitly; otherwise
        // dispatch would stay off and no walk would report anything.
        EventsOn::SetUp();
        walker.Source = MakeLink<&TQXStrList::Items>(2, &list);
        walker.OnItem = out.Link(0);
        walker.OnEnd = out.Link(1);
    }
    void Lines(std::initializer_list<const char*> lines) {
        for (const char* l : lines) Send<&TQXStrList::Add>(list, Str(l));
    }
    Log Walk() {
        // Clearing first makes each log cover exactly one walk, even when a test walks twice.
        out.hits.clear();
        // The text serves as a marker: if the walker used the value that triggers it, "not read"
        // would turn up in the log.
        Send<&TQXArrayEnum::Enumerate>(walker, Str("not read"));
        return out.Log();
    }

    TQXStrList list;
    TQXArrayEnum walker;
    Recorder out;
};

TEST_F(ArrayEnum, ArrayEnum_WalksForwardThenFiresTheEnd) {
    Lines({"l0", "l1", "l2"});
    EXPECT_EQ(Walk(), (Log{"0:l0", "0:l1", "0:l2", "1:"}));
    ASSERT_EQ(out.hits.size(), 4u);
    EXPECT_EQ(out.hits[0].value.Kind, dtString);
    // The log shows "1:" for a null and for an empty text alike, so the kind of the end event is
    // checked separately.
    EXPECT_EQ(out.hits[3].value.Kind, dtNULL);
}

TEST_F(ArrayEnum, ArrayEnum_BackwardWalksFromTheLastItem) {
    Lines({"l0", "l1", "l2"});
    walker.Backward = true;
    EXPECT_EQ(Walk(), (Log{"0:l2", "0:l1", "0:l0", "1:"}));
}

TEST_F(ArrayEnum, ArrayEnum_EmptyListFiresOnlyTheEndEitherWay) {
    EXPECT_EQ(Walk(), Log{"1:"});
    walker.Backward = true;
    EXPECT_EQ(Walk(), Log{"1:"});
}

TEST_F(ArrayEnum, ArrayEnum_NoArrayFromTheSourceFiresNothingAtAll) {
    walker.Source = TLink();
    EXPECT_EQ(Walk(), Log{});
    Source text;
    // This source is connected but answers with a text. Unlike an empty list, a missing array does
    // not even fire the end.
    text.value = Str("l0");
    walker.Source = text.Link();
    EXPECT_EQ(Walk(), Log{});
}

// Clears the list when the first item arrives.
struct TClearOnFirst {
    TQXStrList* list;
    int seen = 0;
    void Take(TData&, uint16_t) {
        // The counter goes up on every item, but the list is cleared only on the first, while the
        // walk is still under way.
        if (seen++ == 0) Send<&TQXStrList::Clear>(*list, TData(), 1);
    }
};

TEST_F(ArrayEnum, ArrayEnum_ChangesMadeByTheItemChainAreSeenByTheNextStep) {
    Lines({"l0", "l1", "l2"});
    TClearOnFirst clearer{&list};
    walker.OnItem = MakeLink<&TClearOnFirst::Take>(0, &clearer);
    // OnItem no longer leads to the recorder, so only the end is logged. That `seen` stays at 1
    // shows the walker does not rely on a count taken before the first item.
    EXPECT_EQ(Walk(), Log{"1:"});
    EXPECT_EQ(clearer.seen, 1);
}

TEST(Dir, Dir_FolderIsTheRunningProgramsFolderWithTheSeparator) {
    EnableEvents();
    TQXDir dir;
    TData value;
    // The pull has to happen before dispatch is switched off again, because afterwards the link
    // would not be called.
    Pull(MakeLink<&TQXDir::Folder>(0, &dir), value);
    DisableEvents();
    ASSERT_EQ(value.Kind, dtString);
    const std::string folder = value.StrValue.Str();
    ASSERT_GE(folder.size(), 2u);
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    // The folder with this test program's name appended is this program.
    struct stat self {};
    struct stat named {};
    ASSERT_EQ(::stat("/proc/self/exe", &self), 0);
    ASSERT_EQ(::stat((folder + "runtime_tests").c_str(), &named), 0);
    // Inode and device together identify a file however its path is spelled. The test therefore
    // depends on the program being named runtime_tests and on /proc being available.
    EXPECT_EQ(self.st_ino, named.st_ino);
    EXPECT_EQ(self.st_dev, named.st_dev);
}

}  // namespace
