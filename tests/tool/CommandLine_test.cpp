// The tool's command line: options, help, and the usage errors that end
// with exit status 2 before any file is touched.
#include "tool/CommandLine.h"

#include <gtest/gtest.h>

#include <array>

#include "ToolTestSupport.h"

namespace {

using tool_test::RunTool;

// The options with a value that the direct ParseCommandLine calls below hand in. The parser
// accepts just the options named in the lists it is given, so a test decides here what counts as
// known. The tests that go through RunTool do not use this list.
constexpr std::array<std::string_view, 2> kValued = {"--threshold", "--label"};

// The word after "--threshold" is taken as its value and so does not show up among the positional
// arguments. The "--" itself is dropped, and what follows it is positional even when it looks like
// an option.
TEST(CommandLine, CommandLine_SeparatesPositionalArgumentsFromOptionsInBothSpellings) {
    const std::vector<std::string> args = {"a.dat", "--threshold", "400", "frames", "--label=x=y", "--", "--help"};
    const auto line = tool::ParseCommandLine(args, kValued);
    ASSERT_TRUE(line) << line.Error();
    EXPECT_EQ(line->positional, (std::vector<std::string>{"a.dat", "frames", "--help"}));
    EXPECT_EQ(line->options.at("--threshold"), "400");
    EXPECT_EQ(line->options.at("--label"), "x=y") << "only the first = separates the value";
}

TEST(CommandLine, CommandLine_RefusesUnknownOptionsAndMissingValues) {
    const std::vector<std::string> unknown = {"a.dat", "--verbose"};
    const auto withUnknown = tool::ParseCommandLine(unknown, kValued);
    EXPECT_FALSE(withUnknown);
    EXPECT_EQ(withUnknown.Error(), "unknown option --verbose");
    // The option is the last word, so there is nothing left to take as its value.
    const std::vector<std::string> missing = {"a.dat", "--label"};
    const auto withMissing = tool::ParseCommandLine(missing, kValued);
    EXPECT_FALSE(withMissing);
    EXPECT_EQ(withMissing.Error(), "the option --label needs a value");
}

// Switches come in a list of their own, the third argument, which may be left out. The same word
// gives three results: accepted when listed, refused with "=yes" because a switch has no value,
// and unknown when the list is not passed.
TEST(CommandLine, CommandLine_SwitchesTakeNoValue) {
    constexpr std::array<std::string_view, 1> switches = {"--dry-run"};
    const std::vector<std::string> given = {"a.dat", "--dry-run", "--label", "x"};
    const auto line = tool::ParseCommandLine(given, kValued, switches);
    ASSERT_TRUE(line) << line.Error();
    EXPECT_TRUE(line->Has("--dry-run"));
    EXPECT_EQ(line->positional, (std::vector<std::string>{"a.dat"}));
    EXPECT_EQ(line->options.at("--label"), "x");
    const std::vector<std::string> valued = {"a.dat", "--dry-run=yes"};
    const auto withValue = tool::ParseCommandLine(valued, kValued, switches);
    EXPECT_FALSE(withValue);
    EXPECT_EQ(withValue.Error(), "the option --dry-run takes no value");
    const std::vector<std::string> unknown = {"a.dat", "--dry-run"};
    const auto notTaken = tool::ParseCommandLine(unknown, kValued);
    EXPECT_FALSE(notTaken);
    EXPECT_EQ(notTaken.Error(), "unknown option --dry-run") << "only the commands that take it";
}

// Both ends of the range are accepted. The whole text has to be the number: a trailing letter, a
// leading space, a fraction and an empty text are refused rather than read in part.
TEST(CommandLine, CommandLine_NumbersMustBeWholeAndInRange) {
    EXPECT_EQ(tool::ParseNumber("1", 1, 785), 1);
    EXPECT_EQ(tool::ParseNumber("785", 1, 785), 785);
    for (const char* bad : {"0", "786", "-3", "39x", "", " 390", "3.5"}) {
        EXPECT_FALSE(tool::ParseNumber(bad, 1, 785)) << bad;
    }
}

TEST(CommandLine, Tool_HelpGoesToStandardOutputWithStatusZero) {
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"}}) {
        const auto outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 0) << args[0];
        EXPECT_TRUE(outcome.out.starts_with("Usage: vevidadido-tool COMMAND")) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

// A request for help wins over other mistakes in the same command line: missing arguments, a
// training file that is never created, even the unknown option "--bad" before it. The spelling
// "recognize" leads to the entry for recognise.
TEST(CommandLine, Tool_HelpAfterACommandIsThatCommandsUsageAlone) {
    const struct {
        std::vector<std::string> args;
        std::string usage;
        std::vector<std::string> others;  // commands whose entries must not show
    } cases[] = {
        {{"show", "--help"}, "Usage: vevidadido-tool show FILE\n", {"  check FILE", "  learn FILE", "--threshold"}},
        {{"check", "x.dat", "-h"}, "Usage: vevidadido-tool check FILE\n", {"  show FILE", "  recognise FILE"}},
        {{"recognise", "x.dat", "--help"},
         "Usage: vevidadido-tool recognise FILE SOURCE [--threshold N] [--label TEXT] [--last N] [--changes]\n",
         {"  learn FILE", "--every K", "  cameras"}},
        {{"recognize", "--help"}, "Usage: vevidadido-tool recognise FILE SOURCE", {"  learn FILE"}},
        {{"learn", "a.dat", "--bad", "--help"},
         "Usage: vevidadido-tool learn FILE LABEL SOURCE [--threshold N] [--every K] [--first A] [--last B] "
         "[--dry-run]\n",
         {"  recognise FILE", "--changes", "  show FILE"}},
        {{"cameras", "--help"}, "Usage: vevidadido-tool cameras\n", {"  show FILE", "SOURCE is"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto outcome = RunTool(c.args);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with(c.usage)) << outcome.out;
        // Looks for the opening words of other entries and for options of other commands, so the
        // test fails if the full help is printed after the right usage line.
        for (const std::string& other : c.others) EXPECT_EQ(outcome.out.find(other), std::string::npos) << other;
    }
}

TEST(CommandLine, Tool_VersionIsTheBuildsAndExitsZero) {
    const auto outcome = RunTool({"--version"});
    EXPECT_EQ(outcome.status, 0);
    // The std::string on the left makes + join text; two string literals cannot be added.
    EXPECT_EQ(outcome.out, std::string("vevidadido-tool ") + VV_VERSION + "\n");
    EXPECT_EQ(outcome.err, "");
}

// After "--" learn gets five arguments, a.dat, -x, f.y4m, --last and 1, where it takes three. The
// message names the option that was swallowed, a hint that the plain case of too many arguments in
// the usage error table below does not get.
TEST(CommandLine, Tool_AfterDoubleDashOptionsAreArgumentsAndTheMessageSaysSo) {
    const auto outcome = RunTool({"learn", "a.dat", "--", "-x", "f.y4m", "--last", "1"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "vevidadido-tool: learn takes a training file, a label and a source (after \"--\" every word is an "
              "argument, --last too: put options before it)\nTry 'vevidadido-tool --help'.\n");
}

TEST(CommandLine, Tool_AfterDoubleDashHelpIsAnArgument) {
    // "--help" after "--" is a file name: show looks for it and fails.
    const auto outcome = RunTool({"show", "--", "--help"});
    // The status is 2 as for a usage error, but the message has no "Try" line, because the command
    // line itself was well formed. The test relies on the working directory holding no file called
    // --help.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vevidadido-tool: cannot read the training file --help: No such file or directory\n");
}

// Files such as a.dat and f.y4m are never created here. The messages are still about the
// arguments, which shows that these are checked before a file is opened. Known options belong to
// single commands: "--threshold" is unknown to check and "--label" to learn. A word after an
// option that takes a value is that value even with a dash, so "--first -1" is a number out of
// range, while "-x" on its own is an unknown option. With 5 and 3 each number is in range, and
// only their order is wrong.
TEST(CommandLine, Tool_UsageErrorsExitWithTwoAndSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "no command given"},
        {{"teach", "a.dat"}, "unknown command teach"},
        {{"show"}, "show takes one training file"},
        {{"show", "a.dat", "b.dat"}, "show takes one training file"},
        {{"check"}, "check takes one training file"},
        {{"check", "a.dat", "--threshold", "3"}, "unknown option --threshold"},
        {{"recognise", "a.dat"}, "recognise takes a training file and a source"},
        {{"recognise", "a.dat", "f.y4m", "--threshold", "0"},
         "the threshold must be a whole number from 1 to 785, not 0"},
        {{"recognise", "a.dat", "f.y4m", "--threshold", "786"},
         "the threshold must be a whole number from 1 to 785, not 786"},
        {{"recognise", "a.dat", "f.y4m", "--label"}, "the option --label needs a value"},
        {{"learn", "a.dat", "x"}, "learn takes a training file, a label and a source"},
        {{"learn", "a.dat", "x", "f.y4m", "g.y4m"}, "learn takes a training file, a label and a source"},
        {{"learn", "a.dat", "-x", "f.y4m"}, "unknown option -x"},
        {{"learn", "a.dat", "x", "f.y4m", "--label", "y"}, "unknown option --label"},
        {{"learn", "a.dat", "x", "f.y4m", "--threshold", "786"},
         "the threshold must be a whole number from 1 to 785, not 786"},
        {{"learn", "a.dat", "x", "f.y4m", "--every", "0"},
         "the step must be a whole number from 1 to 1000000000, not 0"},
        {{"learn", "a.dat", "x", "f.y4m", "--first", "-1"},
         "the first frame must be a whole number from 1 to 1000000000, not -1"},
        {{"learn", "a.dat", "x", "f.y4m", "--last", "two"},
         "the last frame must be a whole number from 1 to 1000000000, not two"},
        {{"learn", "a.dat", "x", "f.y4m", "--first", "5", "--last", "3"},
         "the last frame (3) comes before the first (5)"},
        {{"learn", "a.dat", "x", "f.y4m", "--dry-run=no"}, "the option --dry-run takes no value"},
        {{"cameras", "/dev/video0"}, "cameras takes no arguments"},
    };
    for (const auto& c : cases) {
        const auto outcome = RunTool(c.args);
        // The expected message is printed on failure to tell which row failed, since this loop
        // sets no trace. Standard error is compared whole, so an extra line fails too.
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, "vevidadido-tool: " + c.message + "\nTry 'vevidadido-tool --help'.\n");
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
