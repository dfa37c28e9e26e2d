// Memory, hub, data pull, channel-to-index and substring elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/qxChanelToIndex.h"
#include "runtime/qxCopy.h"
#include "runtime/qxGetData.h"
#include "runtime/qxHub.h"
#include "runtime/qxMemory.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

namespace {

using namespace testsupport;

// The empty body is enough because EventsOn supplies the set-up. With dispatch off a fire reaches
// no target, so tests that fire links build on it.
class Routing : public testsupport::EventsOn {};

TEST_F(Routing, Memory_DefaultAnswersBeforeWriteAndAfterClear) {
    TQXMemory memory;
    memory.SetDefault(Int(200));
    TData v;
    memory.Value(v, 0);
    EXPECT_EQ(v.IntValue, 200);
    FireData(MakeLink<&TQXMemory::Write>(0, &memory), Int(3));
    memory.Value(v, 0);
    EXPECT_EQ(v.IntValue, 3);
    FireNull(MakeLink<&TQXMemory::Clear>(1, &memory));
    memory.Value(v, 0);
    EXPECT_EQ(v.IntValue, 200);

    // With no default set, a cleared memory has nothing to fall back on and must answer null.
    TQXMemory bare;
    FireData(MakeLink<&TQXMemory::Write>(0, &bare), Int(3));
    FireNull(MakeLink<&TQXMemory::Clear>(1, &bare));
    // `v` still holds the 200 of the read above, so the null kind also proves that Value
    // overwrites the variable it is given.
    bare.Value(v, 0);
    EXPECT_EQ(v.Kind, dtNULL);
}

// Each kind of value is stored whole, the text of the last write included,
// and a text written over is let go (its other holder is then its only one).
TEST_F(Routing, Memory_WriteStoresEveryKindWholeAndLetsTheOldTextGo) {
    TQXMemory memory;
    Recorder out;
    memory.OnData = MakeLink<&Recorder::Take>(0, &out);
    const TData first = Str("the first text");
    // Text and number kinds alternate, so a field left over from the previous write would show up.
    // Null comes last on purpose: after it the memory has no reason to hold any text.
    const TData values[] = {first, Int(-7), Real(2.5), Str("x"), Str("the second text"), Null()};
    for (const TData& value : values) {
        FireData(MakeLink<&TQXMemory::Write>(0, &memory), value);
        TData stored;
        memory.Value(stored, 0);
        EXPECT_EQ(stored.Kind, value.Kind);
        EXPECT_EQ(ToString(stored), ToString(value));
        EXPECT_EQ(ToString(out.hits.back().value), ToString(value)) << "what was written goes on";
        EXPECT_EQ(stored.Next, nullptr);
    }
    // The recorder's copy shares bytes with `first`, so the text travelled through the memory
    // without being duplicated.
    EXPECT_TRUE(first.StrValue.SharesWith(out.hits[0].value.StrValue));
    TData stored;
    memory.Value(stored, 0);
    // The kind alone would not reveal a stale string left behind the final null, so the string
    // field itself is checked.
    EXPECT_FALSE(stored.StrValue.SharesWith(first.StrValue)) << "the first text is no longer held";
}

TEST_F(Routing, Memory_WriteTakesTheDataPointOverTheEventAndReportsIt) {
    TQXMemory memory;
    Recorder out;
    Source provider;
    provider.value = Str("pulled");
    memory.OnData = MakeLink<&Recorder::Take>(0, &out);
    FireData(MakeLink<&TQXMemory::Write>(0, &memory), Int(1));
    // Connecting Data between the two fires separates the cases: the first stores the event's 1,
    // the second ignores the event's 2 and stores the pulled text.
    memory.Data = MakeLink<&Source::Value>(0, &provider);
    FireData(MakeLink<&TQXMemory::Write>(0, &memory), Int(2));
    ASSERT_EQ(out.hits.size(), 2u);
    EXPECT_EQ(out.hits[0].value.IntValue, 1);
    EXPECT_EQ(out.hits[1].value.StrValue, "pulled");
}

TEST_F(Routing, Hub_FiresInOrderEachWithItsOwnCopy) {
    TQXHub hub;
    hub.SetOutCount(3);
    // The vector gets its full size up front because the links keep the addresses of its elements,
    // and growing it would move them.
    std::vector<Recorder> outs(3);
    // The first receiver spoils its value after it was recorded. If the hub handed one value to
    // all outputs, the second and third would record "changed".
    outs[0].onHit = [](TData& data) { MakeString("changed", data); };
    for (int i = 0; i < 3; ++i) hub.OnOut[i] = MakeLink<&Recorder::Take>(0, &outs[i]);
    FireData(MakeLink<&TQXHub::Distribute>(0, &hub), Str("v"));
    for (const Recorder& r : outs) {
        ASSERT_EQ(r.hits.size(), 1u);
        EXPECT_EQ(r.hits[0].value.StrValue, "v");
    }

    TQXHub empty;
    empty.SetOutCount(0);
    FireData(MakeLink<&TQXHub::Distribute>(0, &empty), Str("v"));  // nothing to do
}

TEST_F(Routing, Hub_OutputsFireOneAfterAnotherInIndexOrder) {
    std::vector<int> order;
    // All taggers append to one shared vector, which shows the order between outputs; separate
    // recorders could not.
    struct Tagger {
        std::vector<int>* order;
        int id;
        void In(TData&, uint16_t) { order->push_back(id); }
    };
    TQXHub hub;
    hub.SetOutCount(3);
    Tagger tags[3] = {{&order, 0}, {&order, 1}, {&order, 2}};
    for (int i = 0; i < 3; ++i) hub.OnOut[i] = MakeLink<&Tagger::In>(0, &tags[i]);
    FireNull(MakeLink<&TQXHub::Distribute>(0, &hub));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(Routing, GetData_PassesThePullThroughOrAnswersBreak) {
    TQXGetData get;
    TData event;
    // Data is unconnected here. A connected link that answers a number beats the default, even
    // with 0, so getting 7 shows that Value answered with a break.
    EXPECT_EQ(ReadInteger(event, MakeLink<&TQXGetData::Value>(0, &get), 7), 7);
    TQXMemory memory;
    // A stored 0 makes the point: the result 0 instead of 7 shows that a real zero comes through
    // the pull and is not taken for a missing answer.
    memory.SetDefault(Int(0));
    get.Data = MakeLink<&TQXMemory::Value>(0, &memory);
    EXPECT_EQ(ReadInteger(event, MakeLink<&TQXGetData::Value>(1, &get), 7), 0);
}

TEST_F(Routing, ChanelToIndex_ReportsTheIndexOfTheInput) {
    TQXChanelToIndex chanel;
    Recorder out;
    chanel.OnIndex = MakeLink<&Recorder::Take>(0, &out);
    // The link index 1 becomes the reported value, and the text that arrives is dropped.
    FireData(MakeLink<&TQXChanelToIndex::Select>(1, &chanel), Str("anything"));
    ASSERT_EQ(out.hits.size(), 1u);
    EXPECT_EQ(out.hits[0].value.Kind, dtInteger);
    EXPECT_EQ(out.hits[0].value.IntValue, 1);
}

TEST_F(Routing, Copy_CutsByPositionAndCount) {
    struct Case {
        int32_t position, count;
        const char* expected;
    };
    // Positions count from 1, and the window is clipped to the text. Position 0 with count 3
    // covers 0, 1 and 2, of which only 1 and 2 exist, giving "ab"; position -1 covers -1, 0 and 1,
    // giving "a".
    const Case cases[] = {
        {2, 3, "bcd"}, {0, 3, "ab"}, {-1, 3, "a"}, {7, 3, ""}, {5, 10, "ef"}, {3, 0, ""}, {3, -1, ""},
    };
    for (const Case& c : cases) {
        TQXCopy copy;
        Recorder out;
        Source text;
        text.value = Str("abcdef");
        copy.Text = MakeLink<&Source::Value>(0, &text);
        copy.OnResult = MakeLink<&Recorder::Take>(0, &out);
        copy.SetPosition(c.position);
        copy.SetCount(c.count);
        FireNull(MakeLink<&TQXCopy::Extract>(0, &copy));
        // Exactly one hit is required in every case, so a cut that comes out empty still fires.
        ASSERT_EQ(out.hits.size(), 1u) << c.position << "," << c.count;
        EXPECT_EQ(out.hits[0].value.StrValue, c.expected) << c.position << "," << c.count;
    }
}

TEST_F(Routing, Copy_CutsShareBytesInsteadOfCopyingThem) {
    struct Case {
        int32_t position, count;
        AnsiString sharesWith;
    };
    Source text;
    text.value = Str("abcdef");
    // The first two cuts cover the whole text and must share the source's own bytes. The third
    // expects a one-character cut to share bytes with a separately built "c".
    const Case cases[] = {{1, 6, text.value.StrValue}, {0, 99, text.value.StrValue}, {3, 1, AnsiString("c")}};
    for (const Case& c : cases) {
        TQXCopy copy;
        Recorder out;
        copy.Text = MakeLink<&Source::Value>(0, &text);
        copy.OnResult = MakeLink<&Recorder::Take>(0, &out);
        copy.SetPosition(c.position);
        copy.SetCount(c.count);
        FireNull(MakeLink<&TQXCopy::Extract>(0, &copy));
        ASSERT_EQ(out.hits.size(), 1u);
        EXPECT_TRUE(out.hits[0].value.StrValue.SharesWith(c.sharesWith)) << c.position << "," << c.count;
    }
}

TEST_F(Routing, Memory_WriteStoresAndPassesOnTheFirstValueOfAChainWithoutItsNext) {
    TQXMemory memory;
    Recorder out;
    memory.OnData = MakeLink<&Recorder::Take>(0, &out);
    TData second = Str("second");
    TData first = Int(1);
    first.Next = &second;
    // Fire works on the caller's value itself, unlike FireData, so the cut chain can be observed
    // on `first` afterwards.
    Fire(MakeLink<&TQXMemory::Write>(0, &memory), first);
    ASSERT_EQ(out.hits.size(), 1u);
    EXPECT_EQ(out.hits[0].value.Kind, dtInteger);
    EXPECT_EQ(out.hits[0].value.IntValue, 1);
    EXPECT_EQ(out.hits[0].value.Next, nullptr);
    TData stored;
    memory.Value(stored, 0);
    EXPECT_EQ(stored.IntValue, 1);
    EXPECT_EQ(stored.Next, nullptr);
    EXPECT_EQ(first.Next, nullptr) << "the caller's value is the forwarded one";
}

TEST_F(Routing, Copy_EventValueFeedsTheFirstUnsetReadOnly) {
    TQXCopy copy;
    Recorder out;
    Source text;
    text.value = Str("abcdef");
    copy.OnResult = MakeLink<&Recorder::Take>(0, &out);
    copy.SetCount(1);
    copy.Text = MakeLink<&Source::Value>(0, &text);
    // Text is connected and the count is set, so the position is the first unset read and takes
    // the 3, cutting "c".
    FireData(MakeLink<&TQXCopy::Extract>(0, &copy), Int(3));
    copy.Text = TLink{};
    // Now the text takes the 3 and nothing is left for the position. The empty result is what one
    // character at position 0 gives, a window that ends before the text begins.
    FireData(MakeLink<&TQXCopy::Extract>(0, &copy), Int(3));
    ASSERT_EQ(out.hits.size(), 2u);
    EXPECT_EQ(out.hits[0].value.StrValue, "c");
    EXPECT_EQ(out.hits[1].value.Kind, dtString);
    EXPECT_EQ(out.hits[1].value.StrValue, "");

    TQXCopy empty;
    empty.OnResult = MakeLink<&Recorder::Take>(0, &out);
    FireData(MakeLink<&TQXCopy::Extract>(0, &empty), Str(""));
    EXPECT_EQ(out.hits.size(), 2u);  // an empty text fires nothing
}

}  // namespace
