// Dispatch costs: one hop along a long forwarded chain of Integer values, and
// one pull through a sub-schema boundary. Each benchmark reports the time
// per hop or pull ("per_hop", "per_pull", in seconds with a unit prefix)
// and the heap allocations per hop or pull.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/Measured.h"
#include "bench/SampleData.h"
#include "runtime/Share.h"
#include "runtime/qxChanelToIndex.h"
#include "runtime/qxEditMulti.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"

namespace {

constexpr int kChainLength = 1000;
constexpr int kPullsPerIteration = 100;

// The least an element can do: forward the Integer it got, plus one.
struct Relay {
    TLink OnNext;
    void In(TData& data, uint16_t) { ForwardInteger(data, OnNext, data.IntValue + 1); }
};

// Reports "per_<unit>" (time per unit) and "allocs_per_<unit>".
void ReportPerUnit(benchmark::State& state, const std::string& unit, int64_t unitsPerIteration, uint64_t allocations) {
    const double units = double(state.iterations()) * double(unitsPerIteration);
    state.counters["per_" + unit] = benchmark::Counter(
        double(unitsPerIteration), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_" + unit] = double(allocations) / units;
}

// Runs `head` with an Integer along `kChainLength` hops.
template <class Element>
void RunChain(benchmark::State& state, const TLink& head, Element&) {
    bench::AllocationProbe probe;
    for (auto _ : state) {
        TData value;
        MakeInteger(1, value);
        bench::MeasuredFire(head, value);
        benchmark::DoNotOptimize(value.IntValue);
    }
    ReportPerUnit(state, "hop", kChainLength, probe.Count());
}

void BM_ForwardHop_Relay(benchmark::State& state) {
    std::vector<Relay> chain(kChainLength);
    for (int i = 0; i + 1 < kChainLength; ++i) chain[i].OnNext = MakeLink<&Relay::In>(0, &chain[i + 1]);
    RunChain(state, MakeLink<&Relay::In>(0, &chain[0]), chain);
}
BENCHMARK(BM_ForwardHop_Relay);

// A chain of memory cells: each stores the value and forwards it.
void BM_ForwardHop_Memory(benchmark::State& state) {
    std::vector<TQXMemory> chain(kChainLength);
    for (int i = 0; i + 1 < kChainLength; ++i) chain[i].OnData = MakeLink<&TQXMemory::Write>(0, &chain[i + 1]);
    RunChain(state, MakeLink<&TQXMemory::Write>(0, &chain[0]), chain);
}
BENCHMARK(BM_ForwardHop_Memory);

// A chain of channel-to-index elements: each forwards the Integer of its
// input number.
void BM_ForwardHop_ChanelToIndex(benchmark::State& state) {
    std::vector<TQXChanelToIndex> chain(kChainLength);
    for (int i = 0; i + 1 < kChainLength; ++i) chain[i].OnIndex = MakeLink<&TQXChanelToIndex::Select>(1, &chain[i + 1]);
    RunChain(state, MakeLink<&TQXChanelToIndex::Select>(1, &chain[0]), chain);
}
BENCHMARK(BM_ForwardHop_ChanelToIndex);

// A sub-schema of one memory cell, exported as the container's value point 0.
class CellSchema : public TSchema {
public:
    CellSchema() {
        boundary.Export.resize(1);
        boundary.Export[0] = MakeLink<&TQXMemory::Value>(0, &cell);
        boundary.Schema = this;
    }
    static TQXEditMulti* Factory(TParentWindow) { return &(new CellSchema)->boundary; }

    TQXEditMulti boundary;
    TQXMemory cell;
};

// Inner to outer, as the scoring sub-schema reads its patterns: an element
// inside reads the boundary's Import, which pulls the container's Import
// link to a memory cell of the parent.
template <class Read>
void PullInward(benchmark::State& state, const TData& held, Read read) {
    TQXMemory outer;
    outer.SetDefault(held);
    TQXMultiElement container(0);
    container.Import.push_back(MakeLink<&TQXMemory::Value>(0, &outer));
    TQXEditMulti boundary;
    boundary.JoinContainer(container);
    const TLink link = MakeLink<&TQXEditMulti::Import>(0, &boundary);
    bench::AllocationProbe probe;
    for (auto _ : state) {
        for (int i = 0; i < kPullsPerIteration; ++i) {
            TData event;
            benchmark::DoNotOptimize(read(event, link));
        }
    }
    ReportPerUnit(state, "pull", kPullsPerIteration, probe.Count());
}

void BM_PullInward_Integer(benchmark::State& state) {
    PullInward(state, IntegerValue(7), [](TData& e, const TLink& l) { return ReadInteger(e, l); });
}
BENCHMARK(BM_PullInward_Integer);

void BM_PullInward_Pattern(benchmark::State& state) {
    PullInward(state, StringValue(AnsiString(std::string(bench::kPatternLength, '1'))),
               [](TData& e, const TLink& l) { return ReadString(e, l).Size(); });
}
BENCHMARK(BM_PullInward_Pattern);

// Outer to inner, as the main window reads the training store's result: the
// parent reads the container's Export, which pulls the inner value point.
void BM_PullOutward_Integer(benchmark::State& state) {
    TQXMultiElement container(0);
    container.SetFactory(&CellSchema::Factory);
    static_cast<CellSchema*>(container.Boundary()->Schema)->cell.SetDefault(IntegerValue(7));
    const TLink link = MakeLink<&TQXMultiElement::Export>(0, &container);
    bench::AllocationProbe probe;
    for (auto _ : state) {
        for (int i = 0; i < kPullsPerIteration; ++i) {
            TData event;
            benchmark::DoNotOptimize(ReadInteger(event, link));
        }
    }
    ReportPerUnit(state, "pull", kPullsPerIteration, probe.Count());
}
BENCHMARK(BM_PullOutward_Integer);

}  // namespace
