// Files that are not training files, or training files in another form
// than the program's: show, check and learn give one verdict on each and
// say how the program reads it; learn refuses to write into them, and
// catches its arguments in the wrong order. The program itself says one
// line at start about such a Vevidadido.dat.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ToolTestSupport.h"
#include "app/TrainingFileForm.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/platform/capture/CaptureTestFiles.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace trainingFileForm_test {

namespace {

using namespace tool_test;
using capture_test::MakeY4m;
using capture_test::Subsampling;

using storetest::Cp;

// Gives each test a scratch folder, a path for the training file, which the tests write
// themselves, and a ready clip of one white 176 x 144 frame as a source for learn.
class FileForm : public ::testing::Test {
protected:
    // The members declared below are already set up when this body runs, so `clip` can be used
    // here.
    FileForm() {
        WriteBytes(clip,
                   MakeY4m(" W176 H144 F5:1 C444", {CellFrame([](int, int) { return kWhite; })}, Subsampling::S444));
    }
    std::string Content(const std::string& path) const { return platform::ReadWholeFile(path).value_or("(missing)"); }

    capture_test::TempFolder folder;
    std::string file = folder.Path("shapes.dat");
    std::string clip = folder.Path("clip.y4m");
};

// "Круг" in UTF-8, as another editor saves it.
const std::string kUtf8Circle = "Круг";

TEST_F(FileForm, ShowCheckAndLearnGiveOneVerdictAndSayHowTheProgramReadsTheFile) {
    // `a` takes 6 + 99 = 105 bytes in Windows-1251, 107 with its CR LF, so the NUL that starts the
    // next line is byte 108 in the expected text.
    const std::string a = Cp("Крест="_cp) + Ones(), b = "B=" + OnesThenZeros(60);
    // The statuses sort the files into three kinds: 0, 0, 0 for the program's form; 1, 1, 2 for
    // text in another form, which show and check still read but learn refuses; 2, 2, 2 for bytes
    // that are not a training file. In the UTF-8 case each of the 4 letters takes 2 bytes, so the
    // program reads 8 characters.
    const struct {
        const char* name;
        std::string bytes;
        int show, check, learn;  // exit statuses
        std::string said;        // in what show and check print, and in what learn refuses with
    } cases[] = {
        {"the program's form", a + "\r\n" + b + "\r\n", 0, 0, 0, ""},
        {"LF-only line ends", a + "\n" + b + "\n" + a + "\n", 1, 1, 2,
         "LF-only line ends (3 lines end with a LF alone): the program ends a line only at CR, so it reads the 3 "
         "lines as 1"},
        {"a byte-order mark", "\xEF\xBB\xBF" + a + "\r\n" + b + "\r\n", 1, 1, 2,
         "it starts with a UTF-8 byte-order mark: the program reads its three bytes as text, so line 1 begins with "
         "\"п»ї\""},
        {"UTF-8 text", a + "\r\n" + kUtf8Circle + "=" + Ones() + "\r\n" + b + "\r\n", 1, 1, 2,
         "UTF-8 text in line 2: the program reads every byte as one Windows-1251 character, so \"Круг\" reads as "
         "\"РљСЂСѓРі\""},
        {"a NUL byte", a + "\r\n" + std::string(1, '\0') + b + "\r\n", 2, 2, 2,
         "is not a training file: it holds a NUL byte (byte 108): the program cuts a line at a NUL and stops "
         "reading at one that starts a line, so the program would read it as 1 line"},
        {"a PPM picture", "P6\n2 1\n255\n" + std::string(6, '\xFF'), 2, 2, 2,
         "is not a training file: it is a PPM picture; the program would read it as 1 line"},
        {"random bytes", std::string("\x81\x05\xFF=A\r\n", 7), 2, 2, 2,
         "is not a training file: byte 2 is 0x05, a control character, not text; the program would read it as 1 "
         "line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        const auto show = RunTool({"show", file});
        const auto check = RunTool({"check", file});
        // Runs last because learn may add to a file in the program's form, and show and check must
        // see the bytes as given.
        const auto learn = RunTool({"learn", file, "x", clip});
        EXPECT_EQ(show.status, c.show);
        EXPECT_EQ(check.status, c.check);
        EXPECT_EQ(learn.status, c.learn) << learn.err;
        // No finding is expected, and learn may have changed the file, so the checks below do not
        // apply.
        if (c.said.empty()) continue;
        const bool text = c.show == 1;
        for (const Outcome* outcome : {&show, &check, &learn}) {
            // For text in another form the finding is part of the report on standard output;
            // learn, and all three commands on a file that is no training file, put it on standard
            // error as the reason for stopping.
            const std::string& told = text && outcome != &learn ? outcome->out : outcome->err;
            EXPECT_NE(told.find(c.said), std::string::npos) << told;
        }
        EXPECT_EQ(Content(file), c.bytes) << "learn leaves the file alone";
        if (text) {
            EXPECT_NE(learn.err.find("learn would add lines in the program's form to it"), std::string::npos);
            EXPECT_NE(learn.err.find("to convert it: "), std::string::npos) << learn.err;
        } else {
            EXPECT_EQ(show.out, "") << "no lines of a file that is no text";
        }
    }
}

TEST_F(FileForm, Check_TheConversionItAdvisesGivesAFileInTheProgramsForm) {
    // Three departures at once, a byte-order mark, UTF-8 letters and LF-only ends, so the one
    // advised command must deal with them all.
    WriteBytes(file, "\xEF\xBB\xBF" + kUtf8Circle + "=" + Ones() + "\n" + "Б=" + OnesThenZeros(60) + "\n");
    const auto before = RunTool({"check", file});
    ASSERT_EQ(before.status, 1);
    const std::string prefix = "to convert it: ";
    const size_t at = before.out.find(prefix);
    ASSERT_NE(at, std::string::npos) << before.out;
    // Cuts out the rest of the line after the prefix. The second argument of substr is a length,
    // so the start of the command is subtracted from the position of the line break.
    const std::string command = before.out.substr(at + prefix.size(), before.out.find('\n', at) - at - prefix.size());
    // The advice goes through the shell exactly as printed, so its quoting of paths is tested too.
    // The result must be in the `.new` file beside the original.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(Content(file + ".new"), Cp("Круг="_cp) + Ones() + "\r\n" + Cp("Б="_cp) + OnesThenZeros(60) + "\r\n");
    const auto after = RunTool({"check", file + ".new"});
    EXPECT_EQ(after.status, 0) << after.out;
}

TEST_F(FileForm, Learn_CatchesItsArgumentsInAnotherOrderAndShowsTheRightOne) {
    const std::string sample = Cp("Крест="_cp) + Ones() + "\r\n";
    WriteBytes(file, sample);
    const std::string missing = folder.Path("Крест");
    const std::string picture = folder.Path("victim.ppm");
    // The 2 x 1 x 3 = 6 colour bytes are 0x10, themselves control characters, yet the expected
    // verdict names a PPM picture and not a control character.
    const std::string ppm = "P6\n2 1\n255\n" + std::string(6, '\x10');
    WriteBytes(picture, ppm);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        // The label names an existing file: the first two are swapped.
        {{missing, file, clip},
         "learn takes FILE LABEL SOURCE, in this order, and the label \"" + file +
             "\" names an existing file; did you mean: vevidadido-tool learn " + file + " " + missing + " " + clip +
             " ?"},
        // The source is a training file.
        {{clip, "Крест", file},
         "learn takes FILE LABEL SOURCE, in this order, and the source " + file +
             " is a training file, not a recording; did you mean: vevidadido-tool learn " + file + " Крест " + clip +
             " ?"},
        // The order is right, but FILE is a picture.
        {{picture, "Крест", clip, "--last", "1"},
         picture + " is not a training file: it is a PPM picture; the program would read it as 1 line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"learn"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: " + c.message + "\n")) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // A refusal must leave the paths as they were: learn must neither create a training file at
    // the path given as FILE nor write into the sample, the picture or the start of the clip.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(Content(file), sample);
    EXPECT_EQ(Content(picture), ppm);
    EXPECT_EQ(Content(clip).substr(0, 9), "YUV4MPEG2");
}

TEST(TrainingFileForm, StartupNote_NamesEachFindingOnceAndNothingForTheProgramsForm) {
    const std::string a = "A=" + Ones();
    // In the LF-only case the program finds no CR and so reads both lines as 1. In the UTF-8 case
    // the patterns have one character each, and the expected note says nothing of that.
    const struct {
        const char* name;
        std::string bytes;
        std::string note;  // after "vevidadido: /p/Vevidadido.dat: "
    } cases[] = {
        {"the program's form", a + "\r\n" + a + "\r\n", ""},
        {"an empty file", "", ""},
        {"no line break at the end", a + "\r\n" + a, ""},
        {"LF-only", a + "\n" + a + "\n", "LF-only line ends (its 2 lines read as 1); loaded as it is, 1 line"},
        {"a byte-order mark and a line without \"=\"", "\xEF\xBB\xBF" + a + "\r\nnote\r\n",
         "a UTF-8 byte-order mark; 1 line without \"=\", not samples (line 2); loaded as it is, 2 lines"},
        {"UTF-8", a + "\r\n" + kUtf8Circle + "=1\r\n" + kUtf8Circle + "=0\r\n",
         "UTF-8 text (lines 2, 3); loaded as it is, 3 lines"},
        {"random bytes", std::string("\x01\x02\r\n\x03", 5),
         "not a training file: byte 1 is 0x01, a control character, not text; the program would read it as 2 lines; "
         "loaded as it is, 2 lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check works on bytes and a path given as text, so no file is needed at /p.
        const std::string note = app::StartupNote(app::ExamineTrainingFile(c.bytes), "/p/Vevidadido.dat");
        if (c.note.empty()) {
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_TRUE(note.starts_with("vevidadido: /p/Vevidadido.dat: " + c.note)) << note;
        EXPECT_TRUE(note.ends_with("(vevidadido-tool check '/p/Vevidadido.dat' tells more)")) << note;
        EXPECT_EQ(note.find('\n'), std::string::npos);
    }
}

// The program, copied into a folder of its own beside a Vevidadido.dat,
// started without a display of its own (SDL's dummy driver) and without a
// camera; returns the first line of its standard error that starts with
// `start`, waiting for it up to `seconds`, and ends the program.
std::string ProgramLine(const std::string& folder, const std::string& start, int seconds) {
    const std::string program = folder + "/vevidadido";
    std::filesystem::copy_file(VV_PROGRAM_BINARY, program, std::filesystem::copy_options::overwrite_existing);
    int pipeFds[2];
    // Close-on-exec keeps both original pipe ends out of the started program. dup2 leaves the flag
    // off the copy made as standard error, so the program holds the pipe through that copy alone
    // and the reader sees the end when it closes.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    // execl returns only when it fails; the child then leaves at once through _exit and does not
    // go on running the tests as a second copy.
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("VEVIDADIDO_CAPTURE", (folder + "/no-camera.y4m").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string output, found;
    pollfd wait{pipeFds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // poll returns after at most 200 ms even when the program is silent, so the deadline is looked
    // at again in time.
    while (found.empty() && std::chrono::steady_clock::now() < deadline && ::poll(&wait, 1, 200) >= 0) {
        char buffer[4096];
        // After a timeout neither flag is set. A pipe whose writer has ended with nothing left to
        // read may report POLLHUP alone; read then gives 0 and the loop stops before the deadline.
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, size_t(n));
        // Searches from the beginning after each read, because a line may arrive in pieces; a last
        // piece without its line break waits for more input.
        for (size_t at = 0; at < output.size();) {
            const size_t end = output.find('\n', at);
            if (end == std::string::npos) break;
            if (output.compare(at, start.size(), start) == 0) found = output.substr(at, end - at);
            at = end + 1;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    // A failed search returns everything the program wrote, so that the failing comparison in the
    // test prints it.
    return found.empty() ? "(not said; the program wrote: " + output + ")" : found;
}

TEST(TrainingFileForm, Program_SaysOneLineAtStartOfATrainingFileInAnotherForm) {
    capture_test::TempFolder folder;
    const std::string dat = folder.Path("Vevidadido.dat");
    WriteBytes(dat, "A=" + Ones() + "\n" + kUtf8Circle + "=" + Zeros() + "\nnote\n");
    const std::string line = ProgramLine(folder.Root(), "vevidadido: " + dat + ": ", 30);
    EXPECT_EQ(line, "vevidadido: " + dat +
                        ": LF-only line ends (its 3 lines read as 1); UTF-8 text (line 1); loaded as it is, 1 line "
                        "(vevidadido-tool check '" +
                        dat + "' tells more)");
    // Starting the program must not convert or rewrite the file.
    EXPECT_EQ(platform::ReadWholeFile(dat), "A=" + Ones() + "\n" + kUtf8Circle + "=" + Zeros() + "\nnote\n");
}

TEST(TrainingFileForm, Program_SaysOfRandomBytesThatTheyAreNoTrainingFile) {
    capture_test::TempFolder folder;
    const std::string dat = folder.Path("Vevidadido.dat");
    // 12 is the byte count of the literal. Byte 10, 0x02, is a control character too; the note
    // names the first one, at byte 6.
    WriteBytes(dat, std::string("w\xDA\x9C+\x94\x01?T=\x02\r\n", 12));
    const std::string line = ProgramLine(folder.Root(), "vevidadido: " + dat + ": ", 30);
    EXPECT_TRUE(line.starts_with("vevidadido: " + dat + ": not a training file: byte 6 is 0x01, a control character"))
        << line;
}

}  // namespace

}  // namespace trainingFileForm_test
