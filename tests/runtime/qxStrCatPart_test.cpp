// The two small text elements: joining (TQXStrCat) and splitting at the
// first separator (TQXStrPart).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/qxStrCat.h"
#include "runtime/qxStrPart.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace qxStrCatPart_test {

using namespace testsupport;

namespace {

using Log = std::vector<std::string>;

// Each test starts with a cat that has no texts set and only OnResult linked, so whatever reaches
// result comes from the inputs the test adds.
class StrCat : public EventsOn {
protected:
    void SetUp() override {
        EventsOn::SetUp();
        cat.OnResult = result.Link();
    }
    TQXStrCat cat;
    Recorder result;
};

TEST_F(StrCat, StrCat_FolderFromTheDataPointAndFileNamePropertyMakeAPath) {
    Source folder;
    folder.value = Str("C:\\dir\\");
    cat.First = folder.Link();
    cat.SetSecond(AnsiString("Vevidadido.dat"));
    Send<&TQXStrCat::Join>(cat);
    EXPECT_EQ(result.Texts(), Log{"C:\\dir\\Vevidadido.dat"});
}

// Both points answer, so the properties X and Y and the event text all lose. The integer 7 is
// joined as its text, giving "a7".
TEST_F(StrCat, StrCat_ConnectedDataPointsWinOverProperties) {
    Source first;
    Source second;
    first.value = Str("a");
    second.value = Int(7);
    cat.First = first.Link();
    cat.Second = second.Link();
    cat.SetFirst(AnsiString("X"));
    cat.SetSecond(AnsiString("Y"));
    Send<&TQXStrCat::Join>(cat, Str("event"));
    EXPECT_EQ(result.Texts(), Log{"a7"});
}

// If the event value filled in for both texts, the result would be "1212".
TEST_F(StrCat, StrCat_WithNothingSetTheEventValueIsTheFirstTextOnly) {
    Send<&TQXStrCat::Join>(cat, Int(12));
    EXPECT_EQ(result.Texts(), Log{"12"});
}

// A Break counts as no answer, so the search moves on to the property. The event value is not
// reached, because the property already supplies the first text.
TEST_F(StrCat, StrCat_BreakFromADataPointFallsBackToItsProperty) {
    Source broken;
    broken.value = Brk();
    cat.First = broken.Link();
    cat.SetFirst(AnsiString("/home/"));
    cat.SetSecond(AnsiString("f"));
    Send<&TQXStrCat::Join>(cat, Str("ignored"));
    EXPECT_EQ(result.Texts(), Log{"/home/f"});
}

// Head and tail land on one recorder: point 0 is OnHead, 1 OnTail,
// 2 OnNotFound, so the log shows the order of the calls as well.
class StrPart : public EventsOn {
protected:
    void SetUp() override {
        EventsOn::SetUp();
        part.SetSeparator(AnsiString("="));
        part.OnHead = outputs.Link(0);
        part.OnTail = outputs.Link(1);
        part.OnNotFound = outputs.Link(2);
    }
    // Clears earlier hits so the returned log covers this one call. An entry reads "point:text",
    // for example "0:A" for a head of A.
    Log Split(const std::string& text) {
        outputs.hits.clear();
        Send<&TQXStrPart::Split>(part, Str(text));
        return outputs.Log();
    }
    TQXStrPart part;
    Recorder outputs;
};

TEST_F(StrPart, StrPart_SplitsAtTheFirstSeparatorHeadBeforeTail) {
    // An empty head or tail is still sent, so "A=" gives "0:A" and "1:". Later separators stay in
    // the tail, as in "A=B=C". Text without a separator goes whole to point 2 alone, even when it
    // is empty.
    const struct {
        std::string text;
        Log expected;
    } cases[] = {
        {"A=0101", {"0:A", "1:0101"}}, {"=0101", {"0:", "1:0101"}}, {"A=", {"0:A", "1:"}},
        {"A=B=C", {"0:A", "1:B=C"}},   {"0101", {"2:0101"}},        {"", {"2:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text), c.expected);
    }
}

TEST_F(StrPart, StrPart_EmptySeparatorIgnoresTheInput) {
    // With nothing to search for, even OnNotFound stays silent, unlike a separator that is merely
    // absent from the text.
    part.SetSeparator(AnsiString());
    EXPECT_EQ(Split("A=B"), Log{});
}

TEST_F(StrPart, StrPart_ConnectedTextWinsOverTheEventValue) {
    Source text;
    text.value = Str("k=v");
    part.Text = text.Link();
    EXPECT_EQ(Split("x=y"), (Log{"0:k", "1:v"}));
}

TEST_F(StrPart, StrPart_OtherSeparatorCharacter) {
    // Once the separator is ";" the "=" is ordinary text and stays in the head.
    part.SetSeparator(AnsiString(";"));
    EXPECT_EQ(Split("a=b;c"), (Log{"0:a=b", "1:c"}));
}

}  // namespace

}  // namespace qxStrCatPart_test
