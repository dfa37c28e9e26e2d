/*
 * Checks how TQXFormatStr puts argument values in place of %1, %2 and so on in a mask and sends
 * the text to OnResult. Connect sets up the element with one source per argument, and Build then
 * fills those sources, fires one event and returns the text. Connect has to run before Build,
 * which writes into the sources that Connect created. Tests with unconnected arguments or values
 * other than texts set up the element or its sources directly.
 */
#include "runtime/qxFormatStr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Cp1251.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace qxFormatStr_test {

using namespace testsupport;

namespace {

class FormatStr : public EventsOn {
protected:
    // A format element with `count` arguments, each connected to a source.
    void Connect(int32_t count, const std::string& mask) {
        format.SetArgumentCount(count);
        format.SetMask(AnsiString(mask));
        // The vector gets its final size before links are taken, because growing it can move the
        // sources the links refer to.
        sources.resize(std::size_t(count));
        for (int32_t k = 0; k < count; ++k) format.Argument[std::size_t(k)] = sources[std::size_t(k)].Link();
        format.OnResult = result.Link();
    }
    std::string Build(const std::vector<std::string>& args) {
        for (std::size_t k = 0; k < args.size(); ++k) sources[k].value = Str(args[k]);
        result.hits.clear();
        Send<&TQXFormatStr::Build>(format);
        // An ASSERT cannot be used in a function that returns a value, so the next line handles
        // the case of no result itself.
        EXPECT_EQ(result.hits.size(), 1u);
        return result.hits.empty() ? std::string("<none>") : result.Texts().back();
    }

    TQXFormatStr format;
    std::vector<Source> sources;
    Recorder result;
};

struct MaskCase {
    const char* name;
    std::string mask;
    std::vector<std::string> args;
    std::string expected;
};

// Arguments are put in one after another, and each step sees the text left by the one before. In
// "%1%2" with "a%" and "b", the first step gives "a%%2", where the doubled percent is a literal,
// so the result is "a%2". In the same way "<%2>" given for %1 still receives argument 2.
TEST_F(FormatStr, FormatStr_PlaceholdersFollowTheFilterRules) {
    const std::vector<MaskCase> cases = {
        {"pattern append", "%1%2", {"0110", "1"}, "01101"},
        {"empty first argument", "%1%2", {"", "1"}, "1"},
        {"empty label", "%1=%2", {"", "0101"}, "=0101"},
        {"double percent is a literal", "%%1 and %1", {"x"}, "%1 and x"},
        {"placeholder twice", "%1%1", {"ab"}, "abab"},
        {"value is not searched again for its own placeholder", "[%1]", {"%1%1"}, "[%1%1]"},
        {"value substituted again by a later placeholder", "%1", {"<%2>", "z"}, "<z>"},
        {"value ending in percent makes the next placeholder literal", "%1%2", {"a%", "b"}, "a%2"},
        {"argument 1 leaves %10 alone", "%10|%1", {"x"}, "%10|x"},
        {"number beyond the count stays", "%1 %3", {"x", "y"}, "x %3"},
        {"percent followed by a letter stays", "%a%1%", {"x"}, "%ax%"},
        {"no arguments", "%1", {}, "%1"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Connect(int32_t(c.args.size()), c.mask);
        EXPECT_EQ(Build(c.args), c.expected);
    }
}

TEST_F(FormatStr, FormatStr_TenArgumentsSubstituteOnlyTheTenthIntoPercentTen) {
    Connect(10, "%10/%1");
    std::vector<std::string> args;
    for (int k = 1; k <= 10; ++k) args.push_back("a" + std::to_string(k));
    EXPECT_EQ(Build(args), "a10/a1");
}

// The sources are filled by hand because Build makes only texts and the score is an Integer.
TEST_F(FormatStr, FormatStr_ResultMaskGivesScoreAndLabelAsWindows1251Bytes) {
    Connect(2, std::string("%1проц.=%2"_cp));
    sources[0].value = Int(97);
    sources[1].value = Str("А"_cp);
    Send<&TQXFormatStr::Build>(format);
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_EQ(result.Texts()[0], std::string("97проц.=А"_cp));
    EXPECT_EQ(result.hits[0].value.Kind, dtString);
}

// If the first result replaced the mask, its placeholder would be gone and the second call would
// return "<one>" again.
TEST_F(FormatStr, FormatStr_EachBuildStartsAgainFromTheMask) {
    Connect(1, "<%1>");
    EXPECT_EQ(Build({"one"}), "<one>");
    EXPECT_EQ(Build({"two"}), "<two>");
}

// Argument 2 is connected and leaves the event value alone. Argument 1 uses it up, so argument 3
// finds nothing and becomes an empty text.
TEST_F(FormatStr, FormatStr_EventValueFeedsTheFirstUnconnectedArgumentOnly) {
    format.SetArgumentCount(3);
    format.SetMask(AnsiString("%1|%2|%3"));
    Source second;
    second.value = Str("S");
    format.Argument[1] = second.Link();
    format.OnResult = result.Link();
    Send<&TQXFormatStr::Build>(format, Int(-5));
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_EQ(result.Texts()[0], "-5|S|");
}

// A source that answers Break counts as if it were not connected.
TEST_F(FormatStr, FormatStr_BreakFromAnArgumentFallsBackToTheEventValue) {
    Connect(1, "(%1)");
    sources[0].value = Brk();
    Send<&TQXFormatStr::Build>(format, Str("ev"));
    EXPECT_EQ(result.Texts(), std::vector<std::string>{"(ev)"});
}

}  // namespace

}  // namespace qxFormatStr_test
