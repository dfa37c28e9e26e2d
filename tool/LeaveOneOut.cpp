#include "tool/LeaveOneOut.h"

#include "app/StoreDriver.h"
#include "tool/EventScope.h"

namespace tool {

std::vector<LeaveOneOutResult> RunLeaveOneOut(const TrainingFile& file) {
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
