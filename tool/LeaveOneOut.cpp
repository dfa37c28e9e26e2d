#include "tool/LeaveOneOut.h"

#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "tool/EventScope.h"

namespace tool {

namespace {

// The best other sample so far: the store's BetterScore keeps a score at
// least as high as the one it holds, so among equals the later one stays.
struct Best {
    int score = 0;
    int winner = -1;
    void Offer(int candidate, int candidateScore) {
        if (candidateScore >= score) {
            score = candidateScore;
            winner = candidate;
        }
    }
};

}  // namespace

std::vector<LeaveOneOutResult> RunLeaveOneOut(const TrainingFile& file, LeaveOneOutProgress* progress) {
    const std::vector<Sample>& samples = file.samples;
    const size_t count = samples.size();
    std::vector<PackedPattern> patterns;
    patterns.reserve(count);
    for (const Sample& sample : samples) patterns.emplace_back(sample.pattern);
    // Each pair once, as the score goes both ways. Sample j hears of the
    // samples before it in their order (in the rows before its own), then
    // of those after it, in order, in its own row: the store's walk.
    std::vector<Best> best(count);
    for (size_t i = 0; i < count; ++i) {
        const PackedPattern& frame = patterns[i];
        Best row = best[i];
        for (size_t j = i + 1; j < count; ++j) {
            const int score = ScoreOf(Matches(frame, patterns[j]));
            row.Offer(int(j), score);
            best[j].Offer(int(i), score);
        }
        best[i] = row;
        if (progress) progress->Done(i + 1, count);
    }
    // The result text the store's "%1проц.=%2" builds, or the one it builds
    // before any sample: a fresh store's label memory is empty.
    static const std::string kPercent(std::string_view("проц.="_cp));
    std::vector<LeaveOneOutResult> results(count);
    for (size_t i = 0; i < count; ++i) {
        LeaveOneOutResult& result = results[i];
        result.sample = &samples[i];
        if (best[i].winner < 0) {
            result.resultText = "0" + kPercent;
            continue;
        }
        result.recognised = true;
        result.score = best[i].score;
        result.winner = samples[size_t(best[i].winner)].label;
        result.resultText = std::to_string(result.score) + kPercent + result.winner;
    }
    return results;
}

std::vector<LeaveOneOutResult> RunLeaveOneOutInStores(const TrainingFile& file) {
    EventScope events;
    std::vector<LeaveOneOutResult> results;
    for (const Sample& sample : file.samples) {
        app::StoreDriver store;
        for (size_t n = 0; n < file.lines.size(); ++n)
            if (int(n + 1) != sample.line) store.Learn(file.lines[n]);
        store.Present(sample.text);
        LeaveOneOutResult result;
        result.sample = &sample;
        result.resultText = store.ResultText();
        // A store that split no sample leaves its result at 0: no winner.
        if (const auto parsed = app::ParseResultText(result.resultText); parsed && parsed->score > 0) {
            result.recognised = true;
            result.score = parsed->score;
            result.winner = parsed->label;
        }
        results.push_back(std::move(result));
    }
    return results;
}

}  // namespace tool
