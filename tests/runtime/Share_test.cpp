// Values, links, firing with forwarding, the reading rule and conversions.
#include "runtime/Share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

namespace {

using testsupport::EventsOn;
using testsupport::Recorder;
using testsupport::Source;

// Passes every value on to its output, adding one to integers.
struct Relay {
    // An unset link is allowed here: forwarding to it simply ends the chain.
    TLink Out;
    int calls = 0;
    void In(TData& data, uint16_t) {
        ++calls;
        // The result is written into `data` and Out is named as the next target. The loop in Fire
        // makes that call after this handler has returned, so relays do not nest.
        ForwardInteger(data, Out, ToInteger(data) + 1);
    }
};

// Measures the stack depth reached by a handler.
struct DepthProbe {
    TLink Out;
    // Both statics are shared by all probes and must be set before a chain is fired, since each
    // handler measures its distance from `top`.
    static inline const char* top = nullptr;
    static inline std::ptrdiff_t deepest = 0;
    void In(TData& data, uint16_t) {
        char here;
        // The address of a local marks the current stack position. The difference is positive
        // where the stack grows towards lower addresses, which this measurement relies on.
        const std::ptrdiff_t depth = top - &here;
        if (depth > deepest) deepest = depth;
        ForwardInteger(data, Out, ToInteger(data) + 1);
    }
};

TEST_F(EventsOn, Fire_ChainOfForwardingElementsRunsInOrderWithOneLevelOfNesting) {
    constexpr int kCount = 100000;
    // The links point into this vector, so it is created at full size and never grows.
    std::vector<DepthProbe> chain(kCount);
    Recorder end;
    // The loop stops one short because the last probe leads to the recorder instead of a
    // neighbour.
    for (int i = 0; i + 1 < kCount; ++i) chain[i].Out = MakeLink<&DepthProbe::In>(0, &chain[i + 1]);
    chain.back().Out = MakeLink<&Recorder::Take>(7, &end);

    char base;
    DepthProbe::top = &base;
    DepthProbe::deepest = 0;
    TData value;
    MakeInteger(0, value);
    Fire(MakeLink<&DepthProbe::In>(0, &chain[0]), value);

    ASSERT_EQ(end.hits.size(), 1u);
    // The value starts at 0 and each probe adds one, so 100000 proves that none was skipped or run
    // twice.
    EXPECT_EQ(end.hits[0].value.IntValue, kCount);
    EXPECT_EQ(end.hits[0].point, 7);
    // A recursive chain would need megabytes; the loop keeps every call at
    // the same small depth.
    EXPECT_LT(DepthProbe::deepest, 4096);
}

TEST_F(EventsOn, Fire_ForwardToUnconnectedOutputEndsQuietlyWithFlagCleared) {
    Relay relay;
    TData value;
    MakeInteger(41, value);
    Fire(MakeLink<&Relay::In>(0, &relay), value);
    EXPECT_EQ(relay.calls, 1);
    // The kind must match exactly: a forward flag still set in Kind would make this comparison
    // fail. The 42 is visible here because Fire works on the caller's own value.
    EXPECT_EQ(value.Kind, dtInteger);
    EXPECT_EQ(value.IntValue, 42);
}

TEST_F(EventsOn, FireData_TargetsNeverChangeTheCallersValue) {
    Relay relay;
    Recorder sink;
    // Both the relay, which turns the text into an integer, and this hook alter what they receive.
    // The caller's "abc" survives only if FireData works on a copy.
    sink.onHit = [](TData& data) { MakeInteger(-1, data); };
    relay.Out = MakeLink<&Recorder::Take>(0, &sink);
    TData value;
    MakeString("abc", value);
    FireData(MakeLink<&Relay::In>(0, &relay), value);
    EXPECT_EQ(value.Kind, dtString);
    EXPECT_EQ(value.StrValue, "abc");
    ASSERT_EQ(sink.hits.size(), 1u);
    EXPECT_EQ(sink.hits[0].value.IntValue, 1);  // "abc" reads as 0, plus one
}

TEST(Dispatch, BeforeEnableEventsNothingIsCalledAndConnectedReadsGiveZero) {
    // This test does not use the EventsOn fixture and switches dispatch off itself, so it does not
    // depend on what ran before.
    DisableEvents();
    Recorder sink;
    FireInteger(MakeLink<&Recorder::Take>(0, &sink), 5);
    EXPECT_TRUE(sink.hits.empty());

    Source source;
    MakeInteger(9, source.value);
    TData event;
    // A connected link still counts as connected while dispatch is off, so the default 200 is not
    // used. The source is never asked, and the read gives 0.
    EXPECT_EQ(ReadInteger(event, MakeLink<&Source::Value>(0, &source), 200), 0);
    EXPECT_EQ(source.pulls, 0);
    EXPECT_EQ(ReadString(event, MakeLink<&Source::Value>(0, &source), "x"), "");
}

TEST_F(EventsOn, ReadInteger_ConnectedLinkWinsEvenWithZeroAndADefault) {
    Source source;
    MakeInteger(0, source.value);
    TData event;
    MakeInteger(77, event);
    // Three candidates compete: 0 from the link, 5 as default and 77 in the event. The link wins
    // because it is connected, whatever its answer is worth.
    EXPECT_EQ(ReadInteger(event, MakeLink<&Source::Value>(0, &source), 5), 0);
    EXPECT_EQ(event.IntValue, 77);  // the event value is not touched
    EXPECT_EQ(event.Kind, dtInteger);
}

TEST_F(EventsOn, ReadInteger_ValueChainFeedsSuccessiveReadsThenIsUsedUp) {
    TData third, second, first;
    MakeInteger(3, third);
    MakeInteger(2, second);
    second.Next = &third;
    MakeInteger(1, first);
    first.Next = &second;
    const TLink none;
    // Each read takes the value at the head and moves the next one into `first`. The default must
    // be 0 here, since a non-zero default would win and leave the chain where it is.
    EXPECT_EQ(ReadInteger(first, none, 0), 1);
    EXPECT_EQ(ReadInteger(first, none, 0), 2);
    EXPECT_EQ(ReadInteger(first, none, 0), 3);
    EXPECT_EQ(first.Kind, dtNULL);
    // The chain is used up, so the default is all that remains.
    EXPECT_EQ(ReadInteger(first, none, 4), 4);
}

TEST_F(EventsOn, ReadInteger_DefaultWinsOverTheEventAndLeavesItUnconsumed) {
    const TLink none;
    TData event;
    MakeString("12", event);
    EXPECT_EQ(ReadInteger(event, none, 5), 5);
    EXPECT_EQ(event.Kind, dtString);
    // A default of 0 counts as no default, so the text is converted to 12 and consumed. That is
    // why the same read gives 0 the next time.
    EXPECT_EQ(ReadInteger(event, none, 0), 12);
    EXPECT_EQ(event.Kind, dtNULL);
    EXPECT_EQ(ReadInteger(event, none, 0), 0);
}

TEST_F(EventsOn, ReadString_BreakFallsBackToDefaultThenEventValue) {
    Source breaker;
    breaker.value.Kind = dtBreak;
    const TLink link = MakeLink<&Source::Value>(0, &breaker);
    TData event;
    MakeInteger(8, event);
    // The break sends the read on to the default, which leaves the event's 8 in place for the read
    // below.
    EXPECT_EQ(ReadString(event, link, "def"), "def");
    EXPECT_EQ(ReadString(event, link), "8");
    EXPECT_EQ(event.Kind, dtNULL);
    // Each read asks the link again; a break is not remembered.
    EXPECT_EQ(breaker.pulls, 2);
}

TEST_F(EventsOn, ReadData_ReturnsValuesWithoutTheirChain) {
    TData second, first;
    MakeInteger(2, second);
    MakeString("one", first);
    first.Next = &second;
    const TLink none;
    TData got = ReadData(first, none);
    EXPECT_EQ(got.Kind, dtString);
    EXPECT_EQ(got.Next, nullptr);
    // Taking "one" has moved the second value up, so `first` is now the integer 2, while the
    // returned copy has no chain.
    EXPECT_EQ(first.Kind, dtInteger);
    EXPECT_EQ(first.IntValue, 2);

    TData def;
    MakeInteger(6, def);
    // A default wins over the event here too, so the 2 stays for a later read.
    got = ReadData(first, none, &def);
    EXPECT_EQ(got.IntValue, 6);
    EXPECT_EQ(first.IntValue, 2);

    TData empty;
    got = ReadData(empty, none);
    EXPECT_EQ(got.Kind, dtNULL);
}

TEST_F(EventsOn, ReadBitmapAndArray_WrongKindsGiveNone) {
    const TLink none;
    TData event;
    MakeInteger(1, event);
    // An integer cannot serve as a bitmap. The read refuses it without consuming it, which leaves
    // it for a read that can use it.
    EXPECT_EQ(ReadBitmap(event, none), nullptr);
    EXPECT_EQ(event.Kind, dtInteger);  // not consumed

    Source source;
    MakeInteger(1, source.value);
    EXPECT_EQ(ReadArray(MakeLink<&Source::Value>(0, &source)), nullptr);
    TArrayAccess access;
    // Only the address of `access` is compared, so its operations need no set-up.
    MakeArray(&access, source.value);
    EXPECT_EQ(ReadArray(MakeLink<&Source::Value>(0, &source)), &access);
    EXPECT_EQ(ReadArray(none), nullptr);
}

TEST(Conversions, ToIntegerFollowsTheTextAndRoundingRules) {
    struct Case {
        TData value;
        int32_t expected;
    };
    auto real = [](double v) {
        TData d;
        MakeReal(v, d);
        return d;
    };
    auto text = [](const char* s) {
        TData d;
        MakeString(s, d);
        return d;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Texts are read up to the
    // first character that does not fit, so "12ab" gives 12, and a leading space already gives 0.
    // 4294967297 is 2^32 + 1, and only its low 32 bits are kept, giving 1.
    const Case cases[] = {
        {real(2.5), 2},   {real(3.5), 4},  {real(-2.5), -2}, {text("12ab"), 12},      {text("ab"), 0},
        {text("-7"), -7}, {text("+5"), 5}, {text(" 5"), 0},  {text("4294967297"), 1}, {TData{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInteger(c.value), c.expected);
}

TEST(Conversions, ToIndexRejectsTextsThatAreNotNumbers) {
    auto text = [](const char* s) {
        TData d;
        MakeString(s, d);
        return d;
    };
    EXPECT_EQ(ToIndex(text("0")), 0);
    // ToInteger would turn this text into 0, which is a valid index. The -1 keeps "not a number"
    // apart from the first item.
    EXPECT_EQ(ToIndex(text("x")), -1);
    EXPECT_EQ(ToIndex(text("")), -1);
    EXPECT_EQ(ToIndex(text("3")), 3);
    EXPECT_EQ(ToIndex(TData{}), -1);
}

TEST(Conversions, RealToTextUsesFifteenDigitsWithoutExponent) {
    // Fifteen significant digits are kept and the rest is filled with zeros, so 123456789012345678
    // ends in 346000. The same limit hides the binary error of 0.1 + 0.2, which prints as 0.3.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456789012345678.0, "123456789012346000"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& [value, expected] : cases) {
        TData d;
        MakeReal(value, d);
        EXPECT_EQ(ToString(d), expected) << value;
    }
}

TEST(Conversions, TextToRealSkipsStrangersAndStopsAtASecondPoint) {
    // In "1x5" the stranger is skipped and the digits join to 15, while the second point in
    // "1.2.3" ends the number at 1.2. The exponent letter works in either case.
    const std::pair<const char*, double> cases[] = {
        {"1.5E2", 150.0}, {"-0.25", -0.25}, {"1.2.3", 1.2}, {"abc", 0.0}, {"2e-1", 0.2}, {"1x5", 15.0},
    };
    for (const auto& [text, expected] : cases) {
        TData d;
        MakeString(text, d);
        EXPECT_DOUBLE_EQ(ToReal(d), expected) << text;
    }
}

TEST(Conversions, IsTrueIsFalseOnlyForIntegerZero) {
    TData null, zero, one, text;
    MakeInteger(0, zero);
    MakeInteger(1, one);
    // The text "0" is true because only the integer kind is tested for zero; the text is not
    // converted first.
    MakeString("0", text);
    EXPECT_TRUE(IsTrue(null));
    EXPECT_TRUE(IsTrue(text));
    EXPECT_TRUE(IsTrue(one));
    EXPECT_FALSE(IsTrue(zero));
    EXPECT_TRUE(IsNull(null));
    EXPECT_FALSE(IsNull(zero));
}

TEST(Values, CopyingAStringValueSharesTheBytes) {
    TData a;
    MakeString("shared text", a);
    TData b = a;
    EXPECT_TRUE(a.StrValue.SharesWith(b.StrValue));
    // Writing to `b` must give it a string of its own. If the shared bytes were changed in place,
    // `a` would change too.
    MakeString("other", b);
    EXPECT_EQ(a.StrValue, "shared text");
}

TEST(Services, NextIdHandsOutNumbersOnlyToEmptyVariables) {
    int32_t fixed = 7, first = 0, second = 0;
    NextId(fixed);
    NextId(first);
    NextId(second);
    EXPECT_EQ(fixed, 7);
    // The exact number is not fixed, because other code in the same process may already have taken
    // ids. Only the step between two neighbouring calls is.
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
}

TEST(Services, RunStartHandlersRunsHandlersAddedDuringTheWalk) {
    struct Starter {
        std::vector<int>* log;
        int id;
        Starter* adds = nullptr;
        void Run() {
            log->push_back(id);
            if (adds) AddStartHandler(MakeMethod<&Starter::Run>(adds));
        }
    };
    std::vector<int> log;
    Starter late{&log, 2};
    Starter early{&log, 1, &late};
    // The handlers point at locals of this test, so the run below must also empty the list, or
    // later runs would call objects that no longer exist.
    AddStartHandler(MakeMethod<&Starter::Run>(&early));
    RunStartHandlers();
    // A single run produces both numbers, so the handler added by `early` was reached within the
    // same walk.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Started());
    RunStartHandlers();  // the list was emptied
    EXPECT_EQ(log.size(), 2u);
}

TEST(Services, RemovedStartHandlersDoNotRunAndTheOthersRunOnce) {
    struct Starter {
        std::vector<int>* log;
        int id;
        Starter* removes = nullptr;
        void Run() {
            log->push_back(id);
            if (removes) RemoveStartHandler(MakeMethod<&Starter::Run>(removes));
        }
    };
    std::vector<int> log;
    Starter gone{&log, 1};
    Starter later{&log, 4};
    Starter last{&log, 5};
    Starter remover{&log, 2, &later};  // removes a handler further down during the walk
    Starter kept{&log, 3};
    Starter stranger{&log, 9};
    for (Starter* s : {&gone, &remover, &kept, &later, &last}) AddStartHandler(MakeMethod<&Starter::Run>(s));
    // The method value is built anew for the removal, so a handler is found by its object and
    // function.
    RemoveStartHandler(MakeMethod<&Starter::Run>(&gone));
    RemoveStartHandler(MakeMethod<&Starter::Run>(&stranger));  // never registered: nothing changes
    RunStartHandlers();
    // Number 4 was removed by 2 during the walk. That 3 and 5 still run once each shows that the
    // removal neither skips nor repeats its neighbours.
    EXPECT_EQ(log, (std::vector<int>{2, 3, 5}));
    EXPECT_TRUE(Started());
}

TEST(Services, StringRoutines) {
    AnsiString text("label=0101");
    // The token is returned and cut from the variable together with its separator, so repeated
    // calls walk through a list.
    EXPECT_EQ(GetToken(text, '='), "label");
    EXPECT_EQ(text, "0101");
    AnsiString tail("end=");
    EXPECT_EQ(GetToken(tail, '='), "end");
    EXPECT_TRUE(tail.Empty());

    // Positions count from 1 and the start position is included in the search; 0 means not found.
    EXPECT_EQ(PosFrom("b", "abcb", 1), 2);
    EXPECT_EQ(PosFrom("b", "abcb", 3), 4);
    EXPECT_EQ(PosFrom("b", "abcb", 5), 0);
    // An empty search text is never found, even though the start position is valid.
    EXPECT_EQ(PosFrom("", "abcb", 1), 0);

    AnsiString s("a%1b%1");
    ReplaceAll(s, "%1", "%1%1");
    EXPECT_EQ(s, "a%1%1b%1%1");  // continues after the inserted text

    struct OnlyFirst {
        // The filter gets the position of each match, counted from 1, and its answer decides
        // whether that match is replaced. Here only the first "x" is.
        static bool Keep(void*, int32_t pos) { return pos == 1; }
    };
    AnsiString t("xx");
    ReplaceAll(t, "x", "yy", TPositionFilter{&OnlyFirst::Keep, nullptr});
    EXPECT_EQ(t, "yyx");
}

TEST(Services, PointsToHeightAtNinetySixDots) {
    // The height is the negated point size times 96/72, rounded: 8 points give 10.67, hence -11,
    // and 12 points give exactly -16.
    EXPECT_EQ(PointsToHeight(8), -11);
    EXPECT_EQ(PointsToHeight(12), -16);
}

TEST(Services, MakeArrayAccessSubstitutesMissingOperations) {
    struct List {
        std::vector<int> items;
        bool Get(TData& index, TData& item) {
            const int i = ToInteger(index);
            // An index outside the list is refused before `item` is touched.
            if (i < 0 || i >= int(items.size())) return false;
            MakeInteger(items[i], item);
            return true;
        }
        int32_t Count() { return int32_t(items.size()); }
    };
    List list{{4, 5}};
    // The two null arguments leave out adding and setting. The access object must still get
    // callable functions for them, so that callers need not check before calling.
    auto access = MakeArrayAccess<nullptr, &List::Get, &List::Count, nullptr>(&list);
    TData index, item;
    MakeInteger(1, index);
    // The operations are plain functions, so the owner is passed along by hand. Index 1 is the
    // second item, 5.
    ASSERT_TRUE(access->GetItem(access->Owner, index, item));
    EXPECT_EQ(item.IntValue, 5);
    EXPECT_EQ(access->ItemCount(access->Owner), 2);
    access->AddItem(access->Owner, item);  // does nothing, does not crash
    access->SetItem(access->Owner, index, item);
    EXPECT_EQ(list.items.size(), 2u);
}

}  // namespace
