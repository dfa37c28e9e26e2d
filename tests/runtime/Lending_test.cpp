// Lending: a memory's value point lends its value to the readers, through
// pass-through points too, and every other pull still receives a copy.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Share.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxGetData.h"
#include "runtime/qxMathParse.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Values.h"

namespace {

using testsupport::EventsOn;
using testsupport::Recorder;

// A memory reached three ways: straight, through a pass-through element and
// through a container's import (the way the scoring sub-schema reads its
// patterns).
class Lending : public EventsOn {
protected:
    Lending() {
        memory.SetDefault(testsupport::Str(std::string(99, '1')));
        getData.Data = MakeLink<&TQXMemory::Value>(0, &memory);
        boundary.Container = &container;
        container.Import.push_back(MakeLink<&TQXMemory::Value>(0, &memory));
    }

    // The links a reader holds, one per way.
    TLink Ways(int way) {
        switch (way) {
        case 0: return MakeLink<&TQXMemory::Value>(0, &memory);
        case 1: return MakeLink<&TQXGetData::Value>(0, &getData);
        default: return MakeLink<&TQXEditMulti::Import>(0, &boundary);
        }
    }

    TQXMemory memory;
    TQXGetData getData;
    TQXMultiElement container{0};
    TQXEditMulti boundary;
};

TEST_F(Lending, ReadersTakeTheStoredValueWhereItLiesEveryWay) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        TData event;
        TKeep keep;
        const TData& lent = ReadLent(event, Ways(way), nullptr, keep);
        EXPECT_EQ(&lent, &memory.Stored()) << "no copy is made";
        TKeep keepText;
        const AnsiString& text = ReadText(event, Ways(way), keepText);
        EXPECT_EQ(&text, &memory.Stored().StrValue);
        EXPECT_EQ(ReadString(event, Ways(way)).Size(), 99u);
    }
}

TEST_F(Lending, PullAndPassThroughsCalledDirectlyGiveACopyThatOutlivesTheStoredValue) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        memory.SetDefault(testsupport::Str("0101"));
        TData pulled;
        Pull(Ways(way), pulled);
        memory.SetDefault(testsupport::Int(5));
        EXPECT_EQ(pulled.Kind, dtString);
        EXPECT_EQ(pulled.StrValue, "0101");
    }
    TData direct;
    memory.Value(direct, 0);
    EXPECT_EQ(direct.Kind, dtInteger);
    EXPECT_EQ(direct.IntValue, 5);
    EXPECT_EQ(PullInteger(Ways(2)), 5);
}

TEST_F(Lending, ALentBreakOrNullReadsAsItWouldCopied) {
    memory.SetDefault(testsupport::Brk());
    TData event = testsupport::Int(9);
    EXPECT_EQ(ReadInteger(event, Ways(2), 4), 4) << "Break: the default";
    EXPECT_EQ(ReadInteger(event, Ways(2)), 9) << "then the event's value";
    EXPECT_EQ(event.Kind, dtNULL);

    memory.SetDefault(TData());
    TKeep keep;
    event = testsupport::Int(9);
    EXPECT_TRUE(ReadText(event, Ways(1), keep).Empty()) << "NULL: the empty text";
    EXPECT_EQ(event.Kind, dtInteger) << "a pulled NULL leaves the event alone";
}

TEST_F(Lending, BeforeDispatchIsOnNothingIsLent) {
    DisableEvents();
    TData event = testsupport::Int(3);
    TKeep keep;
    EXPECT_TRUE(ReadText(event, Ways(0), keep).Empty());
    EXPECT_EQ(ReadLent(event, Ways(2), nullptr, keep).Kind, dtNULL);
    EXPECT_EQ(event.Kind, dtInteger);
}

// The expression evaluator hands a function's argument to a value point and
// reads what it leaves: a lending memory leaves its own value.
TEST_F(Lending, AFunctionCallThroughAMemoryGetsItsValue) {
    memory.SetDefault(testsupport::Int(7));
    TQXMathParse parse;
    parse.SetArgumentCount(1);
    parse.SetExpression("%1(3)+1");
    parse.Argument[0] = MakeLink<&TQXMemory::Value>(0, &memory);
    Recorder result;
    parse.OnResult = result.Link();
    testsupport::Send<&TQXMathParse::Calc>(parse);
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(ToInteger(result.hits[0].value), 8);
}

// The replace-all walk goes on in the text as its filter left it.
TEST(TextRoutines, ReplaceAllWalksTheTextItsFilterEdits) {
    struct DropMarked {
        std::string* text;
        static bool Keep(void* self, int32_t position) {
            std::string& t = *static_cast<DropMarked*>(self)->text;
            const std::size_t at = std::size_t(position - 1);
            if (at > 0 && t[at - 1] == '!') {
                t.erase(at - 1, 1);
                return false;
            }
            return true;
        }
    };
    std::string text = "!ab ab !ab";
    DropMarked filter{&text};
    ReplaceAll(text, "ab", "x", TPositionFilter{&DropMarked::Keep, &filter});
    EXPECT_EQ(text, "ab x ab");
}

}  // namespace
