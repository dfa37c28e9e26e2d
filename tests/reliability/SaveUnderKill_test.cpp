// "Сохранить обучение" killed with SIGKILL part way. A child process loads
// "Vevidadido.dat" through the training store sub-schema, learns a different
// content and saves; the test kills it, then loads the file in a fresh store.
// Whatever the moment of the kill, the file must load and hold the old
// content or the new one, never a mix; and its backup, Vevidadido.dat.bak,
// must hold the previous backup or the old content, and the old content
// whenever the file holds the new one.
//
// Two ways of choosing the moment:
// - at every system call of the save, on its entry and on its exit: the
//   child runs under ptrace, so the test stops it exactly between the
//   write, the flush, the close and the rename, and knows that the content
//   must be the old one up to the rename and the new one after it;
// - after a random delay while a save of a few megabytes runs, which also
//   lands inside a write or a flush that the kernel cuts short.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/StoreDriver.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/support/TrainingLines.h"

using namespace reliability;
using namespace storetest;
using app::StoreDriver;

namespace {

// What the child does between loading and saving.
struct Change {
    bool forget = false;  // "Очистить обучение" first
    Lines learn;          // then "Запомнить" for each of these frame lines
};

Lines NewContent(const Lines& old, const Change& change) {
    Lines content = change.forget ? Lines{} : old;
    content.insert(content.end(), change.learn.begin(), change.learn.end());
    return content;
}

// The child: load, change, save. SIGUSR1 and SIGUSR2 mark the start and the
// end of the save for the tracer when `traced`.
[[noreturn]] void SaveInChild(const std::string& path, const Change& change, bool traced, int readyFd) {
    {
        StoreDriver store;
        store.OpenAt(path);
        if (change.forget) store.ForgetAll();
        for (const std::string& line : change.learn) store.Learn(line);
        if (traced) ::raise(SIGUSR1);
        if (readyFd >= 0) WriteMicroseconds(readyFd, 0);
        const auto start = std::chrono::steady_clock::now();
        store.SaveStore();
        if (readyFd >= 0) WriteMicroseconds(readyFd, MicrosecondsSince(start));
        if (traced) ::raise(SIGUSR2);
    }
    ::_exit(0);
}

// Runs the child under ptrace and kills it at stop `killAt` of the save
// (counted from 0; -1: never). Returns the stops of the save up to the one
// it was killed at, that one included.
std::vector<Stop> TraceSave(const std::string& path, const Change& change, int killAt, bool& killed) {
    return TraceChild([&] { SaveInChild(path, change, true, -1); }, killAt, killed);
}

class SaveUnderKill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        EnableEvents();  // the program switches events on after building
    }
    void TearDown() override { DisableEvents(); }

    std::string File() const { return folder.Path("Vevidadido.dat"); }
    std::string Backup() const { return File() + ".bak"; }

    // A backup left by an earlier save.
    static Lines EarlierBackup() { return {"earlier=" + std::string(99, '0')}; }

    // Puts the old content in place, or no file at all, and a backup of an
    // earlier save, without leftovers of an earlier trial.
    void Restore(const std::optional<Lines>& old) {
        folder.Empty();
        if (old) WriteRaw(File(), FileBytes(*old));
        WriteRaw(Backup(), FileBytes(EarlierBackup()));
    }

    // Whether a save of `fresh` over `old` keeps the old file: only one
    // that exists, is not empty and differs.
    static bool KeepsBackup(const std::optional<Lines>& old, const Lines& fresh) {
        return old && !old->empty() && *old != fresh;
    }

    // The backup's lines; its bytes must be exactly a save of them.
    Lines BackupLines() {
        const auto bytes = platform::ReadWholeFile(Backup());
        EXPECT_TRUE(bytes) << "the backup is there";
        StoreDriver store;
        store.OpenAt(Backup());
        const Lines lines = store.Samples();
        EXPECT_EQ(bytes.value_or(""), FileBytes(lines)) << "a cut or mixed backup";
        return lines;
    }

    // The file as a fresh store loads it: its lines, or nothing when there
    // is no file. The raw bytes must be exactly a save of those lines.
    std::optional<Lines> Loaded() {
        const auto bytes = platform::ReadWholeFile(File());
        if (!bytes) return std::nullopt;
        StoreDriver store;
        store.OpenAt(File());
        const Lines lines = store.Samples();
        EXPECT_EQ(*bytes, FileBytes(lines)) << "a cut or mixed file";
        return lines;
    }

    // Kills a save of `change` over `old` at every stop of its system calls,
    // entry and exit, as an unkilled save makes them. Returns the number of
    // kills.
    int KillAtEveryStop(const std::optional<Lines>& old, const Change& change) {
        const Lines fresh = NewContent(old.value_or(Lines{}), change);
        const bool keeps = KeepsBackup(old, fresh);
        Restore(old);
        bool killed = false;
        const std::vector<Stop> all = TraceSave(File(), change, -1, killed);
        ExpectWriteFlushRename(all, !fresh.empty(), keeps ? 2 : 1);
        EXPECT_FALSE(killed);
        EXPECT_EQ(Loaded(), fresh) << "the save without a kill";
        EXPECT_EQ(BackupLines(), keeps ? *old : EarlierBackup());

        std::set<std::pair<long, bool>> killedAt;
        int kills = 0;
        for (int k = 0; k < int(all.size()); ++k) {
            Restore(old);
            const std::vector<Stop> stops = TraceSave(File(), change, k, killed);
            if (!killed) continue;
            ++kills;
            // Killed on a rename's entry the rename has not happened; on its
            // exit it has. The backup is renamed into place first, when the
            // save keeps one, then the file.
            const Stop& last = stops.back();
            const auto renames =
                std::count_if(stops.begin(), stops.end(), [](const Stop& s) { return !s.entry && IsRename(s.nr); });
            const bool renamed = renames == (keeps ? 2 : 1);
            const bool backedUp = keeps && renames >= 1;
            killedAt.insert({last.nr, last.entry});
            EXPECT_EQ(Loaded(), renamed ? std::optional<Lines>(fresh) : old)
                << "killed at stop " << k << (last.entry ? ", entry of " : ", exit of ") << last.nr;
            EXPECT_EQ(BackupLines(), backedUp ? *old : EarlierBackup())
                << "the backup, killed at stop " << k << (last.entry ? ", entry of " : ", exit of ") << last.nr;
        }
        // Among the kills: after the write, on both sides of the flush, and
        // on both sides of the rename.
        if (!fresh.empty()) {
            EXPECT_TRUE(killedAt.count({SYS_write, false}));
        }
        EXPECT_TRUE(killedAt.count({SYS_fsync, true}) || killedAt.count({SYS_fdatasync, true}));
        EXPECT_TRUE(killedAt.count({SYS_fsync, false}) || killedAt.count({SYS_fdatasync, false}));
        for (const bool entry : {true, false})
            EXPECT_TRUE(std::any_of(killedAt.begin(), killedAt.end(),
                                    [&](auto p) { return IsRename(p.first) && p.second == entry; }));
        return kills;
    }

    // A save writes a temporary file, flushes it, then renames it over the
    // backup or the training file (an empty content needs no write): each of
    // the `renames` renames follows a write and a flush of its own.
    static void ExpectWriteFlushRename(const std::vector<Stop>& stops, bool writes, int renames) {
        int write = -1, flush = -1, seen = 0;
        for (int i = 0; i < int(stops.size()); ++i) {
            const Stop& stop = stops[std::size_t(i)];
            if (stop.entry) continue;
            if (stop.nr == SYS_write) write = i;
            if (IsFlush(stop.nr)) flush = i;
            if (!IsRename(stop.nr)) continue;
            ++seen;
            SCOPED_TRACE("rename " + std::to_string(seen));
            if (writes || seen < renames) {
                EXPECT_GE(write, 0) << "a write before the rename";
            }
            EXPECT_GT(flush, write) << "a flush after the write";
            EXPECT_GE(flush, 0) << "a flush before the rename";
            write = flush = -1;
        }
        EXPECT_EQ(seen, renames);
    }

    TempFolder folder;
};

Lines Samples(const std::string& prefix, int count, char cell) {
    Lines lines;
    for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i) + "=" + std::string(99, cell));
    return lines;
}

TEST_F(SaveUnderKill, KilledAtAnySystemCallOfTheSaveTheFileHoldsTheOldOrTheNewContent) {
    if (!TracingWorks()) GTEST_SKIP() << "ptrace is not allowed here";
    struct Case {
        const char* name;
        std::optional<Lines> old;
        Change change;
    };
    const Case cases[] = {
        {"longer new content", Samples("old", 3, '0'), {true, Samples("new", 40, '1')}},
        {"shorter new content", Samples("old", 40, '0'), {true, Samples("new", 1, '1')}},
        {"one sample learnt on top", Samples("old", 5, '0'), {false, Samples("more", 1, '1')}},
        {"no file before", std::nullopt, {false, Samples("first", 2, '1')}},
        {"everything forgotten", Samples("old", 7, '0'), {true, {}}},
        {"the same samples again", Samples("old", 7, '0'), {false, {}}},
        {"over an empty file", Lines{}, {false, Samples("first", 2, '1')}},
        {"thousands of samples", Samples("old", 2000, '0'), {true, Samples("new", 3000, '1')}},
    };
    int trials = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trials += KillAtEveryStop(c.old, c.change);
    }
    std::cout << "[          ] " << trials << " kills at system call stops\n";
    EXPECT_GE(trials, 150);
}

TEST_F(SaveUnderKill, KilledAfterARandomDelayDuringALargeSaveTheFileHoldsTheOldOrTheNewContent) {
    const Lines old = Samples("old", 4000, '0');
    const Change change{true, Samples("new", 6000, '1')};
    const Lines fresh = NewContent(old, change);

    // One save to the end, to learn how long it takes.
    Restore(old);
    const SaveRun calibration = RunSave([&](int fd) { SaveInChild(File(), change, false, fd); }, -1);
    ASSERT_TRUE(calibration.finished);
    ASSERT_EQ(Loaded(), fresh);
    const long span = std::max(200L, calibration.saveMicroseconds * 5 / 4);

    ASSERT_EQ(BackupLines(), old);

    std::mt19937 random(20240609);
    int oldSeen = 0, newSeen = 0;
    const int trials = KillTrials(60);
    for (int trial = 0; trial < trials; ++trial) {
        Restore(old);
        const long delay = long(random() % std::uint32_t(span));
        RunSave([&](int fd) { SaveInChild(File(), change, false, fd); }, delay);
        const std::optional<Lines> loaded = Loaded();
        ASSERT_TRUE(loaded == old || loaded == fresh) << "trial " << trial << ", killed after " << delay << " us";
        const Lines backup = BackupLines();
        ASSERT_TRUE(backup == old || (backup == EarlierBackup() && loaded == old))
            << "the backup, trial " << trial << ", killed after " << delay << " us";
        (loaded == old ? oldSeen : newSeen)++;
    }
    std::cout << "[          ] " << trials << " kills within " << span << " us of a save of " << FileBytes(fresh).size()
              << " bytes: " << oldSeen << " old, " << newSeen << " new\n";
}

}  // namespace
