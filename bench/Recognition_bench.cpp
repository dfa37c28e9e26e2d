// Recognition costs: one evaluation of the scoring sub-schema, one Present to
// the training store holding N samples, and two references for the same
// work without elements: a plain C++ loop over the lines, and a scan over
// patterns packed into bits in advance (the physical limit of comparing 99
// cells).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/StoreDriver.h"
#include "app/SubSchemaContainer.h"
#include "app/qxMultiElement_F7027C.h"
#include "bench/AllocCounter.h"
#include "bench/Measured.h"
#include "bench/SampleData.h"
#include "platform/os/Cp1251.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"

namespace {

using ScorerSchema = TClassMultiElement_F7027C;

std::string_view Tail(std::string_view line) { return line.substr(line.find('=') + 1); }

// ---------------------------------------------------------------------------
// The scoring sub-schema on its own, fed by two memory cells.

struct ScoreSink {
    int32_t last = 0;
    void Take(TData& data, uint16_t) { last = data.IntValue; }
};

void BM_ScoringEvaluation(benchmark::State& state) {
    TQXMemory frame, stored;
    frame.SetDefault(StringValue(AnsiString(bench::RandomPattern(1))));
    stored.SetDefault(StringValue(AnsiString(bench::RandomPattern(2))));
    ScoreSink sink;
    TQXMultiElement scorer(0);
    app::HoldSubSchema<ScorerSchema>(scorer);
    scorer.OnExit[ScorerSchema::OnScore] = MakeLink<&ScoreSink::Take>(0, &sink);
    scorer.Import[ScorerSchema::FramePattern] = MakeLink<&TQXMemory::Value>(0, &frame);
    scorer.Import[ScorerSchema::StoredPattern] = MakeLink<&TQXMemory::Value>(0, &stored);
    const TLink evaluate = MakeLink<&TQXMultiElement::Enter>(ScorerSchema::Evaluate, &scorer);

    bench::AllocationProbe probe;
    for (auto _ : state) {
        TData none;
        bench::MeasuredFire(evaluate, none);
        benchmark::DoNotOptimize(sink.last);
    }
    const double evaluations = double(state.iterations());
    state.counters["per_position"] = benchmark::Counter(
        bench::kPatternLength, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_eval"] = double(probe.Count()) / evaluations;
    state.counters["allocs_per_position"] = double(probe.Count()) / evaluations / bench::kPatternLength;
    state.counters["score"] = sink.last;
}
BENCHMARK(BM_ScoringEvaluation);

// ---------------------------------------------------------------------------
// One Present of a frame line to the store holding N samples.

// Present through bench::MeasuredFire, straight into the container's input.
void MeasuredPresent(const app::StoreDriver& store, const AnsiString& line) {
    TData value = StringValue(line);
    bench::MeasuredFire(store.PresentLink(), value);
}

void BM_StorePresent(benchmark::State& state) {
    const int n = int(state.range(0));
    app::StoreDriver store;
    store.LearnAll(bench::SampleLines(n));
    const AnsiString frame(bench::FrameLine());
    bench::AllocationProbe probe;
    for (auto _ : state) MeasuredPresent(store, frame);
    const double presents = double(state.iterations());
    state.counters["per_sample"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_sample"] = double(probe.Count()) / presents / n;
    if (store.Recognitions() != state.iterations()) state.SkipWithError("not every frame was recognised");
}
BENCHMARK(BM_StorePresent)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Reference 1: the same work in a plain loop. Each line is split at its
// first "=", the 99 positions compared with the rules of the scoring
// sub-schema, the best score kept (a later line wins a tie) and the result
// text formatted whenever the best changes.

int32_t Matches(std::string_view frame, std::string_view stored) {
    if (frame.empty() || stored.empty()) return 0;
    const std::size_t cells = bench::kPatternLength;
    const std::size_t common = std::min({frame.size(), stored.size(), cells});
    const std::size_t longer = std::min(std::max(frame.size(), stored.size()), cells);
    int32_t matches = 0;
    for (std::size_t i = 0; i < common; ++i) matches += frame[i] == stored[i];
    // Past the shorter text one side is empty (different); past both, both
    // are empty (equal).
    return matches + int32_t(cells - longer);
}

std::string PlainRecognise(std::string_view frameLine, const std::vector<std::string>& lines) {
    static const std::string kPercent("проц.="_cp);
    const std::string_view frame = Tail(frameLine);
    int32_t best = 0;
    std::string text = "0" + kPercent;
    for (const std::string& line : lines) {
        const std::size_t at = line.find('=');
        if (at == std::string::npos) continue;
        const int32_t score = int32_t(std::abs(Matches(frame, std::string_view(line).substr(at + 1)) - 49.5) * 2);
        if (score >= best) {
            best = score;
            text = std::to_string(best) + kPercent + line.substr(0, at);
        }
    }
    return text;
}

// The store's answer, to check that the references do the same work.
std::string StoreAnswer(const std::vector<std::string>& lines, const std::string& frame) {
    app::StoreDriver store;
    store.LearnAll(lines);
    store.Present(AnsiString(frame));
    return store.ResultText();
}

void BM_PlainLoop(benchmark::State& state) {
    const std::vector<std::string> lines = bench::SampleLines(int(state.range(0)));
    const std::string frame = bench::FrameLine();
    if (PlainRecognise(frame, lines) != StoreAnswer(lines, frame))
        state.SkipWithError("the plain loop disagrees with the store");
    for (auto _ : state) benchmark::DoNotOptimize(PlainRecognise(frame, lines));
    state.counters["per_sample"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Reference 2: patterns packed into 99 bits in advance; one frame costs two
// XORs and two population counts per sample.

struct Packed {
    uint64_t low = 0;   // cells 0..63
    uint64_t high = 0;  // cells 64..98
};

Packed Pack(std::string_view pattern) {
    Packed p;
    for (std::size_t i = 0; i < pattern.size() && i < bench::kPatternLength; ++i) {
        if (pattern[i] != '1') continue;
        if (i < 64) p.low |= uint64_t(1) << i;
        else p.high |= uint64_t(1) << (i - 64);
    }
    return p;
}

// Aligned to a cache line: the loop is short enough that its speed
// otherwise changes with where the linker happens to place it.
__attribute__((target("popcnt"), aligned(64))) std::size_t BestPacked(const Packed& frame,
                                                                      const std::vector<Packed>& samples,
                                                                      int32_t& best) {
    std::size_t winner = 0;
    best = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int differ = std::popcount(samples[i].low ^ frame.low) + std::popcount(samples[i].high ^ frame.high);
        constexpr int kLength = int(bench::kPatternLength);
        const int32_t score = std::abs(2 * (kLength - differ) - kLength);
        if (score >= best) {
            best = score;
            winner = i;
        }
    }
    return winner;
}

void BM_PopcountScan(benchmark::State& state) {
    static const std::string kPercent("проц.="_cp);
    const std::vector<std::string> lines = bench::SampleLines(int(state.range(0)));
    std::vector<Packed> packed;
    std::vector<std::string> labels;
    for (const std::string& line : lines) {
        packed.push_back(Pack(Tail(line)));
        labels.push_back(line.substr(0, line.find('=')));
    }
    const std::string frameLine = bench::FrameLine();
    const Packed frame = Pack(Tail(frameLine));
    auto recognise = [&] {
        int32_t best = 0;
        const std::size_t winner = BestPacked(frame, packed, best);
        return std::to_string(best) + kPercent + labels[winner];
    };
    if (recognise() != StoreAnswer(lines, frameLine)) state.SkipWithError("the packed scan disagrees with the store");
    for (auto _ : state) benchmark::DoNotOptimize(recognise());
    state.counters["per_sample"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PopcountScan)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
