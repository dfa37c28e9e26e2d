// The string list on real files in a temporary folder: the save format, the
// loading rules, the file name sources, the Array access, and a save that
// never cuts the previous file.
#include "runtime/qxStrList.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/Cp1251.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Values.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace qxStrList_test {

using namespace testsupport;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

class StrList : public EventsOn {
protected:
    void SetUp() override {
        EventsOn::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches files
        // without a valid folder.
        ASSERT_TRUE(folder.Valid());
        list.OnChange = changes.Link();
    }
    // The file name arrives as the event value: nothing else is set.
    void Load(const std::string& path) { Send<&TQXStrList::Load>(list, Str(path), 4); }
    void Save(const std::string& path) { Send<&TQXStrList::Save>(list, Str(path), 5); }
    void Add(const std::string& line) { Send<&TQXStrList::Add>(list, Str(line), 0); }
    // Copies the lines out as plain strings, in list order, so a test can compare the whole list
    // with a Lines literal.
    Lines Held() const {
        Lines lines;
        for (const AnsiString& l : list.Lines()) lines.push_back(l.Str());
        return lines;
    }

    TempFolder folder;
    TQXStrList list;
    Recorder changes;
};

TEST_F(StrList, StrList_SaveWritesEachLineFollowedByCrLfAndNothingElse) {
    const std::string file = folder.Path("one.dat");
    Add("A=0101");
    Save(file);
    EXPECT_EQ(ReadBytes(file), "A=0101\r\n");

    // The second save writes the whole list again, not just the added line, so the first line
    // appears once in the expected bytes and is followed by the new one.
    Add(std::string("Б="_cp) + std::string(99, '1'));
    Save(file);
    EXPECT_EQ(ReadBytes(file), "A=0101\r\n"s + std::string("Б="_cp) + std::string(99, '1') + "\r\n");
    EXPECT_EQ(changes.hits.size(), 2u) << "Add fires OnChange, Save fires nothing";
}

TEST_F(StrList, StrList_EmptyListSavesAnEmptyFileWhichLoadsAsAnEmptyListWithOnChange) {
    const std::string file = folder.Path("empty.dat");
    Save(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    // Without this line the list would be empty already, and the check after Load could not tell
    // an empty result from a load that did nothing.
    Add("stale");
    changes.hits.clear();
    Load(file);
    EXPECT_EQ(Held(), Lines{});
    EXPECT_EQ(changes.hits.size(), 1u);
}

TEST_F(StrList, StrList_LoadSplitsTheContentByTheLineRules) {
    // A CR, with or without an LF after it, ends a line; an LF alone does not. In "a\r\r\nb" the
    // first CR ends "a", the CR LF ends an empty line, and "b" is the rest. A break at the very
    // end adds no further line, so "a\r\nb\r\n" gives two lines, while a lone "\r\n" gives one
    // empty line.
    const struct {
        const char* name;
        std::string content;
        Lines expected;
    } cases[] = {
        {"CR LF, no final break", "a\r\nb", {"a", "b"}},
        {"CR LF, final break", "a\r\nb\r\n", {"a", "b"}},
        {"CR alone", "a\rb\r", {"a", "b"}},
        {"empty line between breaks", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"lone LF is part of the line", "a\nb", {"a\nb"}},
        {"LF before CR LF stays in the line", "a\n\r\nb", {"a\n", "b"}},
        {"only a break", "\r\n", {""}},
        {"NUL inside a line cuts that line only", "ab\0cd\r\nef\r\n"s, {"ab", "ef"}},
        {"NUL starting a line ends the text", "ab\r\n\0cd\r\n"s, {"ab"}},
        {"NUL first", "\0ab"s, {}},
        {"Windows-1251 bytes untouched", std::string("Ёж=1\r\n"_cp), {std::string("Ёж=1"_cp)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Path("load.dat");
        WriteBytes(file, c.content);
        // Every case starts from the single line "previous", so a load that appended instead of
        // replacing would show. Clear and Add both fire OnChange, hence the hits are dropped just
        // before Load.
        Send<&TQXStrList::Clear>(list, TData(), 1);
        Add("previous");
        changes.hits.clear();
        Load(file);
        EXPECT_EQ(Held(), c.expected);
        EXPECT_EQ(changes.hits.size(), 1u);
    }
}

TEST_F(StrList, StrList_SavedLinesLoadBackInTheSameOrder) {
    // The awkward lines are an empty one in the middle, one with an LF inside and one with several
    // "=" signs. "x\ny" comes back as one line because a lone LF is no break.
    const Lines lines = {"a=0", "", "=1", "x\ny", std::string("Щ=0101"_cp), "a=b=c"};
    for (const std::string& l : lines) Add(l);
    Save(folder.Path("round.dat"));

    TQXStrList other;
    Send<&TQXStrList::Load>(other, Str(folder.Path("round.dat")), 4);
    Lines loaded;
    for (const AnsiString& l : other.Lines()) loaded.push_back(l.Str());
    EXPECT_EQ(loaded, lines);
}

TEST_F(StrList, StrList_LoadOfAMissingFileOrAFolderChangesNothingAndFiresNothing) {
    Add("kept");
    changes.hits.clear();
    Load(folder.Path("missing.dat"));
    // The folder itself exists but is not a file to load, and it is treated like the missing name:
    // no change and no event.
    Load(folder.Root());
    EXPECT_EQ(Held(), Lines{"kept"});
    EXPECT_TRUE(changes.hits.empty());
}

TEST_F(StrList, StrList_FileThatExistsButCannotBeOpenedKeepsTheLinesAndStillFiresOnChange) {
    // A socket exists in the folder but cannot be opened for reading, even by
    // the superuser.
    const std::string path = folder.Path("sock");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The strict comparison leaves room for the terminating NUL, which the copy below includes
    // through size() + 1.
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // Binding is what creates the socket entry in the folder; until then the path does not exist
    // and Load would take the missing-file route.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    Add("kept");
    changes.hits.clear();
    Load(path);
    ::close(fd);
    EXPECT_EQ(Held(), Lines{"kept"});
    // This is the difference from a missing file: the lines stay in both cases, but here OnChange
    // still fires once.
    EXPECT_EQ(changes.hits.size(), 1u);
}

TEST_F(StrList, StrList_SaveOverALongerFileLeavesNoTrailingBytes) {
    const std::string file = folder.Path("shrink.dat");
    // The old file has 5002 bytes and the new content 3, so writing over it in place without
    // truncating would leave 4999 old bytes behind.
    WriteBytes(file, std::string(5000, 'x') + "\r\n");
    Add("s");
    Save(file);
    EXPECT_EQ(ReadBytes(file), "s\r\n");
}

TEST_F(StrList, StrList_FileNameComesFromDataPointThenPropertyThenEvent) {
    Source name;
    name.value = Str(folder.Path("from-point.dat"));
    list.FileName = name.Link();
    list.SetFileName(AnsiString(folder.Path("from-property.dat")));
    Add("x");
    Save(folder.Path("from-event.dat"));
    // A single name in the folder proves that the property and the event value were not used while
    // the data point answered.
    EXPECT_EQ(folder.Names(), Lines{"from-point.dat"});

    name.value = Brk();  // as through a container with nothing behind it
    Save(folder.Path("from-event.dat"));
    EXPECT_EQ(folder.Names(), (Lines{"from-point.dat", "from-property.dat"}));

    // An empty property counts as not set, so with the point still answering Break the event value
    // is finally used. The names are compared in alphabetical order, which is why the file created
    // last stands first.
    list.SetFileName(AnsiString());
    Save(folder.Path("from-event.dat"));
    EXPECT_EQ(folder.Names(), (Lines{"from-event.dat", "from-point.dat", "from-property.dat"}));
}

TEST_F(StrList, StrList_AddStoresTheLineUpToANulAndClearEmptiesBothFiringOnChange) {
    Source line;
    line.value = Str("ab\0cd"s);
    list.Line = line.Link();
    Send<&TQXStrList::Add>(list, Str("ignored"), 0);
    // Unlinks the point so that the next Add finds neither a connected line nor an event value.
    list.Line = TLink();
    Send<&TQXStrList::Add>(list, TData(), 0);  // nothing anywhere: an empty line
    EXPECT_EQ(Held(), (Lines{"ab", ""}));
    Send<&TQXStrList::Clear>(list, Str("not read"), 1);
    EXPECT_EQ(Held(), Lines{});
    // The three hits are the two Adds and the Clear; nothing resets the recorder in this test.
    EXPECT_EQ(changes.hits.size(), 3u);
}

TEST_F(StrList, StrList_LinesPropertyReplacesTheLinesByTheLoadingRulesSilently) {
    Add("old");
    changes.hits.clear();
    // The CR LF and the lone CR each end a line, while the LF stays inside the last one, giving
    // three lines.
    list.SetLines(AnsiString("p\r\nq\rr\ns"));
    EXPECT_EQ(Held(), (Lines{"p", "q", "r\ns"}));
    EXPECT_TRUE(changes.hits.empty());
}

// ---------------------------------------------------------------------------
// The Array value behind Items

class StrListItems : public StrList {
protected:
    // Pulls Items and returns the record its value points to. The record's functions take the
    // owner as their first argument, so callers pass a->Owner along with each call.
    TArrayAccess* Access() {
        TData value;
        Pull(MakeLink<&TQXStrList::Items>(2, &list), value);
        EXPECT_EQ(value.Kind, dtArray);
        return static_cast<TArrayAccess*>(value.Ref);
    }
};

TEST_F(StrListItems, StrList_GetItemConvertsTheIndexAndRefusesOutsideTheList) {
    for (const char* l : {"zero", "one", "two"}) Add(l);
    TArrayAccess* a = Access();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ItemCount(a->Owner), 3);
    // A real index is rounded to the nearest integer, with halves going to the even one: 1.6
    // becomes 2 and finds "two", 0.5 becomes 0 and finds "zero". Text that is no number, and NULL,
    // are refused rather than read as index 0.
    const struct {
        const char* name;
        TData index;
        bool found;
        std::string item;
    } cases[] = {
        {"integer", Int(0), true, "zero"},
        {"text 1", Str("1"), true, "one"},
        {"real 1.6 rounds", Real(1.6), true, "two"},
        {"real 0.5 rounds to even", Real(0.5), true, "zero"},
        {"text x", Str("x"), false, "untouched"},
        {"empty text", Str(""), false, "untouched"},
        {"past the end", Int(3), false, "untouched"},
        {"negative", Int(-1), false, "untouched"},
        {"NULL", TData(), false, "untouched"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        // The preset value shows that a refused lookup leaves the caller's item alone as well as
        // returning false.
        TData item = Str("untouched");
        EXPECT_EQ(a->GetItem(a->Owner, c.index, item), c.found);
        EXPECT_EQ(ToString(item).Str(), c.item);
    }
}

TEST_F(StrListItems, StrList_SetItemAndAddItemChangeTheLiveLinesWithoutOnChange) {
    Add("a");
    Add("b");
    changes.hits.clear();
    TArrayAccess* a = Access();
    TData index = Str("1");
    TData value = Int(42);
    a->SetItem(a->Owner, index, value);
    // With two lines held, 2 is the first index past the end. SetItem ignores it instead of
    // growing the list; only AddItem appends, which puts "2.5" in third place.
    TData outside = Int(2);
    a->SetItem(a->Owner, outside, value);
    TData added = Real(2.5);
    a->AddItem(a->Owner, added);
    EXPECT_EQ(Held(), (Lines{"a", "42", "2.5"}));
    EXPECT_TRUE(changes.hits.empty());
    EXPECT_EQ(Access(), a) << "every Items value refers to the same record";
}

// ---------------------------------------------------------------------------
// Saving never cuts the previous file

TEST_F(StrList, StrList_SaveThatRunsOutOfSpaceLeavesThePreviousFileIntact) {
    const std::string file = folder.Path("train.dat");
    const std::string previous = "old=0101\r\nolder=1010\r\n";
    WriteBytes(file, previous);
    std::string expected;
    // The lines add up to 21890 bytes, well over the 4096 byte limit set below, so the save cannot
    // finish. The previous file has only 22 bytes, so its backup fits under the same limit.
    for (int i = 0; i < 200; ++i) {
        const std::string line = "label" + std::to_string(i) + "=" + std::string(99, '0');
        Add(line);
        expected += line + "\r\n";
    }
    ASSERT_GT(expected.size(), 4096u * 4);

    // A file size limit makes the write fail part way, as a full disk would.
    // It works for the superuser too; the signal it raises is ignored.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Once it is ignored, the write past the limit
    // returns an error that the save can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Save(file);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks and before other tests write files.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadBytes(file), previous);
    EXPECT_EQ(ReadBytes(file + ".bak"), previous) << "the backup, written before the file, is whole";
    EXPECT_EQ(folder.Names(), (Lines{"train.dat", "train.dat.bak"})) << "the unfinished copy is removed";

    Save(file);  // with room again the same save goes through
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(StrList, StrList_SaveOverAFolderChangesNothingAndLeavesNoTemporaryFile) {
    const std::string target = folder.Path("adir");
    std::filesystem::create_directory(target);
    // The file inside shows afterwards that the folder was neither replaced nor emptied.
    WriteBytes(target + "/inside", "kept");
    Add("x");
    Save(target);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(ReadBytes(target + "/inside"), "kept");
    EXPECT_EQ(folder.Names(), Lines{"adir"});
}

TEST_F(StrList, StrList_SaveRefusesAFileThatCannotBeOpenedForWriting) {
    // A named pipe nobody reads cannot be opened for writing; a save must not
    // put a plain file in its place.
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Add("x");
    // Opening a pipe for writing normally waits for a reader, so the test getting past this call
    // also shows that the save does not block.
    Save(pipe);
    struct stat st {};
    // lstat looks at the name itself, so a plain file moved into the pipe's place would show up as
    // a different type.
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folder.Names(), Lines{"pipe"});
}

TEST_F(StrList, StrList_LoadOfAPipeWithoutWriterDoesNotWait) {
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Add("old");
    changes.hits.clear();
    Load(pipe);
    // The pipe can be opened and reads as empty, so the old line is replaced by an empty list. The
    // socket case differs: there the open fails and the lines are kept.
    EXPECT_EQ(Held(), Lines{});
    EXPECT_EQ(changes.hits.size(), 1u);
}

TEST_F(StrList, StrList_SaveKeepsThePermissionBitsOfTheReplacedFile) {
    const std::string file = folder.Path("mode.dat");
    WriteBytes(file, "old\r\n");
    // The mode is set explicitly because the one a new file gets depends on the umask of the
    // process.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    Add("new");
    Save(file);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(file), "new\r\n");
}

TEST_F(StrList, StrList_ReaderOfThePreviousFileSeesItWholeAfterASave) {
    // The new content never goes into the old file, so whoever has the old
    // one open (a copy in progress, say) is never shown a half-written file.
    const std::string file = folder.Path("open.dat");
    WriteBytes(file, "first=1\r\nsecond=0\r\n");
    // The descriptor stays tied to the file opened here, even after the save has put another file
    // under the same name.
    const int reader = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    Add("n");
    Save(file);
    char buffer[64] = {};
    const ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
    ::close(reader);
    // A failed read returns -1, which is turned into length 0, so the comparison fails plainly
    // instead of building a string of enormous size.
    EXPECT_EQ(std::string(buffer, std::size_t(n > 0 ? n : 0)), "first=1\r\nsecond=0\r\n");
    EXPECT_EQ(ReadBytes(file), "n\r\n");
}

TEST_F(StrList, StrList_SaveThroughASymbolicLinkWritesTheLinkedFile) {
    const std::string real = folder.Path("real.dat");
    const std::string link = folder.Path("link.dat");
    WriteBytes(real, "old\r\n");
    std::filesystem::create_symlink(real, link);
    Add("via link");
    Save(link);
    // Replacing the name directly would have turned the link into a plain file and left real.dat
    // with its old content.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "via link\r\n");
    EXPECT_EQ(ReadBytes(link + ".bak"), "old\r\n") << "the backup goes beside the name saved to";
    EXPECT_EQ(folder.Names(), (Lines{"link.dat", "link.dat.bak", "real.dat"}));
}

// ---------------------------------------------------------------------------
// A save keeps the file it replaces as NAME.bak

TEST_F(StrList, StrList_SaveKeepsTheFileItReplacesAsABackupOfOneGeneration) {
    const std::string file = folder.Path("train.dat");
    const std::string bak = file + ".bak";
    auto exists = [](const std::string& path) { return std::filesystem::exists(path); };
    // Steps one after another on the same file: the lines saved, then the
    // file and its backup (empty: no backup) afterwards.
    struct Step {
        const char* what;
        Lines lines;
        std::string file;
        std::string backup;
    };
    // A backup is made only when the old file has content and the new content differs. Step three
    // would otherwise overwrite "a=1" with a copy of the current file. In step five the file is
    // empty, so the backup from step four stays; in step six the file holds "c=1", which then
    // replaces that backup.
    const Step steps[] = {
        {"the first save makes no backup", {"a=1"}, "a=1\r\n", ""},
        {"a changed list keeps the file it replaces", {"a=1", "b=0"}, "a=1\r\nb=0\r\n", "a=1\r\n"},
        {"the same lines again keep the backup", {"a=1", "b=0"}, "a=1\r\nb=0\r\n", "a=1\r\n"},
        {"a cleared list: the backup holds what was cleared", {}, "", "a=1\r\nb=0\r\n"},
        {"an empty file is not kept over the backup", {"c=1"}, "c=1\r\n", "a=1\r\nb=0\r\n"},
        {"one generation only", {"d=0"}, "d=0\r\n", "c=1\r\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The list keeps its lines between steps, so it is emptied first and each step saves
        // exactly the lines it names.
        Send<&TQXStrList::Clear>(list, TData(), 1);
        for (const std::string& line : step.lines) Add(line);
        Save(file);
        EXPECT_EQ(ReadBytes(file), step.file);
        EXPECT_EQ(exists(bak), !step.backup.empty());
        if (!step.backup.empty()) {
            EXPECT_EQ(ReadBytes(bak), step.backup);
        }
    }
    // Renaming the backup back undoes the last save.
    std::filesystem::rename(bak, file);
    // The last save replaced "c=1" with "d=0" and moved the former into the backup, so after the
    // rename the load brings back "c=1".
    Load(file);
    EXPECT_EQ(Held(), Lines{"c=1"});
}

TEST_F(StrList, StrList_ABackupThatCannotBeWrittenStopsTheSaveBeforeTheFileChanges) {
    const std::string file = folder.Path("train.dat");
    WriteBytes(file, "old=1\r\n");
    std::filesystem::create_directory(file + ".bak");  // stands where the backup goes
    Add("new=0");
    // The backup comes before the replacement, so when it fails the save gives up while the old
    // content is still in place.
    Save(file);
    EXPECT_EQ(ReadBytes(file), "old=1\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(file + ".bak"));
    EXPECT_EQ(folder.Names(), (Lines{"train.dat", "train.dat.bak"})) << "no temporary file is left";
}

}  // namespace

}  // namespace qxStrList_test
