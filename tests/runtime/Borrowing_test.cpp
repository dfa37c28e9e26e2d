// Borrowing: readers borrow a memory's value where it lies, through
// pass-through points too, and every other pull still receives a copy.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Share.h"
#include "runtime/qxCopy.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxFor.h"
#include "runtime/qxGetData.h"
#include "runtime/qxIf_else.h"
#include "runtime/qxMathParse.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

namespace {

using testsupport::EventsOn;
using testsupport::Recorder;

// A memory reached three ways: straight, through a pass-through element and
// through a container's import (the way the scoring sub-schema reads its
// patterns).
class Borrowing : public EventsOn {
protected:
    Borrowing() {
        memory.SetDefault(testsupport::Str(std::string(99, '1')));
        getData.Data = MakeLink<&TQXMemory::Value>(0, &memory);
        boundary.JoinContainer(container);
        joinedByHand.Container = &container;
        container.Import.push_back(MakeLink<&TQXMemory::Value>(0, &memory));
    }

    // The links a reader holds, one per way; through a boundary whose
    // container was set by hand, the pass-through still works.
    static constexpr int kWays = 4;
    TLink Ways(int way) {
        switch (way) {
        case 0: return MakeLink<&TQXMemory::Value>(0, &memory);
        case 1: return MakeLink<&TQXGetData::Value>(0, &getData);
        case 2: return MakeLink<&TQXEditMulti::Import>(0, &boundary);
        default: return MakeLink<&TQXEditMulti::Import>(0, &joinedByHand);
        }
    }

    TQXMemory memory;
    TQXGetData getData;
    TQXMultiElement container{0};
    TQXEditMulti boundary;
    TQXEditMulti joinedByHand;
};

TEST_F(Borrowing, ReadersTakeTheStoredValueWhereItLiesEveryWay) {
    for (int way = 0; way < kWays; ++way) {
        SCOPED_TRACE(way);
        TData event;
        std::optional<TData> keep;
        const TData& borrowed = ReadBorrowed(event, Ways(way), nullptr, keep);
        EXPECT_EQ(&borrowed, &memory.Stored()) << "no copy is made";
        AnsiString scratch;
        const AnsiString& text = ReadText(event, Ways(way), scratch);
        EXPECT_EQ(&text, &memory.Stored().StrValue);
        EXPECT_EQ(ReadString(event, Ways(way)).Size(), 99u);
    }
}

TEST_F(Borrowing, PullAndPassThroughsCalledDirectlyGiveACopyThatOutlivesTheStoredValue) {
    for (int way = 0; way < kWays; ++way) {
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

TEST_F(Borrowing, ABorrowedBreakOrNullReadsAsItWouldCopied) {
    memory.SetDefault(testsupport::Brk());
    TData event = testsupport::Int(9);
    EXPECT_EQ(ReadInteger(event, Ways(2), 4), 4) << "Break: the default";
    EXPECT_EQ(ReadInteger(event, Ways(2)), 9) << "then the event's value";
    EXPECT_EQ(event.Kind, dtNULL);

    memory.SetDefault(TData());
    AnsiString scratch;
    event = testsupport::Int(9);
    EXPECT_TRUE(ReadText(event, Ways(1), scratch).Empty()) << "NULL: the empty text";
    EXPECT_EQ(event.Kind, dtInteger) << "a pulled NULL leaves the event alone";
}

TEST_F(Borrowing, BeforeDispatchIsOnNothingIsBorrowed) {
    DisableEvents();
    TData event = testsupport::Int(3);
    std::optional<TData> keep;
    AnsiString scratch;
    EXPECT_TRUE(ReadText(event, Ways(0), scratch).Empty());
    EXPECT_EQ(ReadBorrowed(event, Ways(2), nullptr, keep).Kind, dtNULL);
    EXPECT_EQ(event.Kind, dtInteger);
}

// The expression evaluator hands a function's argument to a value point and
// reads what it leaves: a memory leaves its own value.
TEST_F(Borrowing, AFunctionCallThroughAMemoryGetsItsValue) {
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

// Whichever way the same value reaches the cut and the comparison (copied by
// a point, borrowed from a memory, viewed through a sub-schema's import), they give the same result
// and use up the same part of the event.
class BorrowedOrCopied : public Borrowing {
protected:
    // Way 0 copies, 1 borrows straight, 2 borrows through the boundary.
    TLink Give(int way, const TData& value) {
        copying.value = value;
        memory.SetDefault(value);
        if (way == 0) return copying.Link();
        return way == 1 ? MakeLink<&TQXMemory::Value>(0, &memory) : MakeLink<&TQXEditMulti::Import>(0, &boundary);
    }

    testsupport::Source copying;
};

TEST_F(BorrowedOrCopied, CutsAreTheSame) {
    using testsupport::Brk;
    using testsupport::Int;
    using testsupport::Str;
    struct Case {
        TData text;
        int32_t positionProperty, countProperty;
        bool positionConnected;  // to a second memory holding `position`
        TData position;
        TData event;
        const char* expected;
    };
    const Case cases[] = {
        {Str("abcdef"), 0, 1, false, {}, Int(3), "c"},       // the scorer's frame cut
        {Str("abcdef"), 0, 1, true, Int(4), Str("x"), "d"},  // the scorer's stored cut
        {Str("abcdef"), 2, 3, false, {}, Int(5), "bcd"},     // properties only
        {Str("abcdef"), 0, 2, false, {}, Str("2"), "bc"},    // a text event as position
        {Str("abcdef"), 0, 0, false, {}, Int(2), ""},        // the count finds the event used up
        {Str("abcdef"), 0, 1, true, Str("5"), Int(1), "e"},  // a borrowed text position
        {Str("abcdef"), 3, 1, true, Brk(), Int(1), "c"},     // Break: the property
        {Str("abcdef"), 0, 1, false, {}, Int(-1), ""},       // before the start
        {Str("abcdef"), 0, 9, false, {}, Int(1), "abcdef"},  // the whole text
        {Str(""), 0, 1, false, {}, Int(1), "(nothing)"},     // nothing fires
        {Int(12345), 0, 2, false, {}, Int(2), "23"},         // a number as text
        {Brk(), 1, 1, false, {}, Int(1), "1"},               // Break: the event is the text
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<std::string> results;
        std::vector<int> eventKinds;
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(testing::Message() << "case " << i << ", way " << way);
            TQXCopy copy;
            Recorder out;
            TQXMemory position;
            position.SetDefault(c.position);
            copy.Text = Give(way, c.text);
            if (c.positionConnected) copy.Position = MakeLink<&TQXMemory::Value>(0, &position);
            copy.SetPosition(c.positionProperty);
            copy.SetCount(c.countProperty);
            copy.OnResult = out.Link();
            TData event = c.event;
            Fire(MakeLink<&TQXCopy::Extract>(0, &copy), event);
            results.push_back(out.Count() == 0 ? "(nothing)" : ToString(out.hits[0].value).Str());
            eventKinds.push_back(out.Count() == 0 ? event.Kind : -1);
        }
        EXPECT_EQ(results, std::vector<std::string>(3, c.expected)) << "case " << i;
        EXPECT_EQ(eventKinds[1], eventKinds[0]) << "case " << i;
        EXPECT_EQ(eventKinds[2], eventKinds[0]) << "case " << i;
    }
    EXPECT_EQ(copying.pulls, int(std::size(cases))) << "the copying way is pulled once a cut";
}

TEST_F(BorrowedOrCopied, ComparisonsAreTheSame) {
    using testsupport::Brk;
    using testsupport::Int;
    using testsupport::Str;
    struct Case {
        TData arrived;
        TData right;
        uint8_t relation;
        bool leftProperty;  // a left property of 1 instead of the arrived value
    };
    const TData rest = Str("1");
    const Case cases[] = {
        {Str("1"), Str("1"), 0, false},   {Str("1"), Str("0"), 0, false},    {Str("0"), Str("1"), 5, false},
        {Str("ab"), Str("ab"), 0, false}, {Str("abc"), Str("ab"), 2, false}, {Int(3), Str("3"), 0, false},
        {Int(3), Int(2), 1, false},       {Str("1"), Brk(), 0, false},       {Str("1"), Str("1"), 0, true},
        {Str("1"), Int(1), 4, true},      {TData(), Str(""), 0, false},      {Str(""), Str(""), 0, false},
        {Str(""), Str("x"), 5, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<int> outcomes;
        for (int way = 0; way < 3; ++way) {
            TQXIf_else branch;
            Recorder onTrue, onFalse;
            branch.OnTrue = onTrue.Link();
            branch.OnFalse = onFalse.Link();
            branch.SetRelation(c.relation);
            if (c.leftProperty) branch.SetLeft(testsupport::Int(1));
            branch.Right = Give(way, c.right);
            TData arrived = c.arrived;
            arrived.Next = const_cast<TData*>(&rest);  // the rest of chain a Break falls back on
            Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), arrived);
            outcomes.push_back(onTrue.Count() * 10 + onFalse.Count());
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << "case " << i;
        EXPECT_EQ(outcomes[2], outcomes[0]) << "case " << i;
        EXPECT_TRUE(outcomes[0] == 10 || outcomes[0] == 1) << "case " << i << ": one output, once";
    }
}

// A sub-schema inside a sub-schema: through two pass-throughs the reader
// still gets the memory's own value.
TEST_F(Borrowing, TwoBoundariesDeepTheValueIsStillBorrowed) {
    TQXMultiElement inner{0};
    TQXEditMulti innerBoundary;
    innerBoundary.JoinContainer(inner);
    inner.Import.push_back(MakeLink<&TQXEditMulti::Import>(0, &boundary));
    const TLink twoDeep = MakeLink<&TQXEditMulti::Import>(0, &innerBoundary);
    TData event;
    std::optional<TData> keep;
    EXPECT_EQ(&ReadBorrowed(event, twoDeep, nullptr, keep), &memory.Stored());
    EXPECT_EQ(ReadString(event, twoDeep).Size(), 99u);
    inner.Import[0] = TLink{};
    EXPECT_EQ(ReadInteger(event, twoDeep, 6), 6) << "nothing behind: Break, so the default";
}

// A sub-schema whose Export 0 the next test wires.
TQXEditMulti gExporting;
TQXEditMulti* ExportingSchema(TParentWindow) { return &gExporting; }

// A reader of a container's Export looks through it to the sub-schema's
// value, once the sub-schema exists, and sees the wiring as it is now.
TEST_F(Borrowing, AContainersExportIsLookedThroughAsWiredNow) {
    gExporting.Export.assign(1, MakeLink<&TQXMemory::Value>(0, &memory));
    TQXMultiElement outer{0};
    outer.OnDemand = true;
    outer.SetFactory(&ExportingSchema);
    const TLink exported = MakeLink<&TQXMultiElement::Export>(0, &outer);
    TData event;
    std::optional<TData> keep;
    EXPECT_EQ(ReadString(event, exported).Size(), 99u) << "the first pull builds the sub-schema";
    EXPECT_EQ(&ReadBorrowed(event, exported, nullptr, keep), &memory.Stored());
    gExporting.Export[0] = TLink{};
    EXPECT_EQ(ReadInteger(event, exported, 6), 6) << "nothing behind: Break, so the default";
}

// Readers of Current borrow the loop value; a direct call copies it.
TEST_F(Borrowing, ReadersBorrowTheLoopsCurrentValue) {
    TQXFor loop;
    loop.SetFirst(1);
    loop.SetLast(3);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    const TLink current = MakeLink<&TQXFor::Current>(0, &loop);
    std::vector<int32_t> seen;
    Recorder cycle;
    cycle.onHit = [&](TData&) {
        std::optional<TData> keep;
        TData event;
        const TData& value = ReadBorrowed(event, current, nullptr, keep);
        EXPECT_EQ(&value, &loop.CurrentValue());
        seen.push_back(ReadInteger(event, current));
    };
    loop.OnCycle = cycle.Link();
    FireNull(MakeLink<&TQXFor::Run>(0, &loop));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    TData copied;
    loop.Current(copied, 0);
    EXPECT_EQ(copied.Kind, dtInteger);
    EXPECT_EQ(copied.IntValue, 4) << "the value that ended the loop";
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
