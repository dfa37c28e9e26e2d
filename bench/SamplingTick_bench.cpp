// One whole tick of the frame sampling sub-schema on the headless display:
// snapshot of the preview window, cut, reduction, the 99 cells and the line,
// which goes on to a training store holding 100 samples and is recognised
// there. The preview is a window painting a fixed picture of 11 x 9 blocks.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/SamplerDriver.h"
#include "app/StoreDriver.h"
#include "app/qxMainForm_F443A8.h"
#include "bench/AllocCounter.h"
#include "bench/Measured.h"
#include "bench/SampleData.h"
#include "runtime/qxHub.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/PicturePreview.h"

namespace {

using namespace platform;

struct LineCounter {
    int lines = 0;
    void Take(TData&, uint16_t) { ++lines; }
};

// The sampler wired as the main window wires it, minus the visible images.
class SamplingHost {
public:
    explicit SamplingHost(int samples) {
        PaintBlocks();
        display_.RunUntilIdle();
        store_.LearnAll(bench::SampleLines(samples));
        Wire();
    }
    ~SamplingHost() { sampler_.reset(); }

    void Tick() {
        TData none;
        bench::MeasuredFire(sample_, none);
    }
    int Lines() const { return lines_.lines; }
    int Recognitions() const { return store_.Recognitions(); }

private:
    void PaintBlocks() {
        std::mt19937 random(7);
        for (int by = 0; by < 9; ++by)
            for (int bx = 0; bx < 11; ++bx)
                preview_.SetBlock(bx, by, RGB(random() % 256, random() % 256, random() % 256));
    }

    void Wire() {
        sampler_ = std::make_unique<app::SamplerDriver>(0, TClassMainForm_F443A8::kStartThreshold, "x");
        recordHub_.SetOutCount(2);
        sampler_->SetPreviewWindow(preview_.Window());
        sampler_->SetRecordLink(MakeLink<&TQXHub::Distribute>(0, &recordHub_));
        recordHub_.OnOut[0] = MakeLink<&LineCounter::Take>(0, &lines_);
        recordHub_.OnOut[1] = store_.PresentLink();
        sample_ = sampler_->SampleLink();
    }

    headless::Display display_;
    testsupport::PicturePreview preview_;
    TQXHub recordHub_;
    LineCounter lines_;
    app::StoreDriver store_;
    std::unique_ptr<app::SamplerDriver> sampler_;
    TLink sample_;
};

void BM_SamplingTick(benchmark::State& state) {
    SamplingHost host(int(state.range(0)));
    bench::AllocationProbe probe;
    for (auto _ : state) host.Tick();
    state.counters["allocs_per_tick"] = double(probe.Count()) / double(state.iterations());
    if (host.Lines() != state.iterations() || host.Recognitions() != state.iterations())
        state.SkipWithError("a tick produced no line or no recognition");
}
BENCHMARK(BM_SamplingTick)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
