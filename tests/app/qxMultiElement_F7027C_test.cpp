// The scoring sub-schema inside a container, as the training store holds it:
// both patterns are pulled through the container's Import points and the
// score leaves through OnScore.
#include "app/qxMultiElement_F7027C.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SubSchemaContainer.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"

namespace {

using testsupport::Recorder;
using testsupport::Source;
using ScorerSchema = TClassMultiElement_F7027C;

// The score by the rule, as an oracle: positions 1 to 99, an empty
// character beyond the end of a text.
int32_t Expected(const std::string& a, const std::string& b) {
    // Beyond the end of both texts the two empty strings are equal and count as a match, so "1"
    // against "11" differs in one position only: 98 matches, score 97.
    int matches = 0;
    for (std::size_t i = 0; i < 99; ++i) {
        const std::string ca = i < a.size() ? a.substr(i, 1) : "";
        const std::string cb = i < b.size() ? b.substr(i, 1) : "";
        matches += ca == cb;
    }
    // 99 is odd, so the result is odd and lies between 1 and 99. 60 matches give 120 - 99 = 21,
    // while 0 matches give 99 just as 99 do.
    return std::abs(2 * matches - 99);
}

// A 99-character pattern that is not periodic, and one that agrees with it
// in exactly `agree` positions (the others inverted, spread over the text).
std::string Base() {
    std::string p;
    for (int i = 0; i < 99; ++i) p += ((i * 7 + i / 5) % 3 == 0) ? '0' : '1';
    return p;
}
std::string Agreeing(int agree) {
    std::string p = Base();
    for (int i = 0; i < 99 - agree; ++i) {
        // 37 and 99 share no factor, so the first 99 values of i reach 99 different positions and
        // no flip is undone by a later one. This holds for `agree` from 0 to 99; Agreeing(60)
        // flips 39 characters.
        const std::size_t at = std::size_t((i * 37) % 99);
        p[at] = p[at] == '0' ? '1' : '0';
    }
    return p;
}

class Scoring : public ::testing::Test {
protected:
    void SetUp() override {
        app::HoldSubSchema<ScorerSchema>(scorer);
        scorer.Import[ScorerSchema::FramePattern] = MakeLink<&Source::Value>(0, &frame);
        scorer.Import[ScorerSchema::StoredPattern] = MakeLink<&Source::Value>(0, &stored);
        scorer.OnExit[ScorerSchema::OnScore] = MakeLink<&Recorder::Take>(0, &scores);
        EnableEvents();
    }
    void TearDown() override { DisableEvents(); }

    // Puts both texts where the Import links read them, fires the entry point and returns what
    // OnScore delivered. Clearing the recorder first ties the single expected hit to this call.
    TData Evaluate(const std::string& f, const std::string& s) {
        MakeString(AnsiString(f), frame.value);
        MakeString(AnsiString(s), stored.value);
        scores.Clear();
        TData ignored;
        // The event carries a text unlike either pattern, so a score computed from it instead of
        // the imported patterns would show up.
        MakeString(AnsiString("not used"), ignored);
        Fire(MakeLink<&TQXMultiElement::Enter>(ScorerSchema::Evaluate, &scorer), ignored);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function; the next
        // line therefore copes with an empty recorder.
        EXPECT_EQ(scores.hits.size(), 1u);
        return scores.Empty() ? TData() : scores.Last();
    }
    // Reads the value point without firing Evaluate.
    TData Score() {
        TData value;
        Pull(MakeLink<&TQXMultiElement::Export>(ScorerSchema::Score, &scorer), value);
        return value;
    }

    TQXMultiElement scorer{0};
    Source frame;
    Source stored;
    Recorder scores;
};

TEST_F(Scoring, Scoring_CountsAgreeingPositionsIntoAnOddScore) {
    const std::string base = Base();
    std::string inverse = base;
    for (char& c : inverse) c = c == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string frame, stored;
        int32_t score;
    } cases[] = {
        {"identical", base, base, 99},
        {"exact inverse", inverse, base, 99},
        {"agree in 50", Agreeing(50), base, 1},
        {"agree in 49", Agreeing(49), base, 1},
        {"agree in 60", Agreeing(60), base, 21},
        {"agree in 98", Agreeing(98), base, 97},
        {"empty frame pattern", "", base, 99},
        {"empty stored pattern", base, "", 99},
        {"short and equal", "1", "1", 99},
        {"one longer than the other", "1", "11", 97},
        {"only characters after 99 differ", base + "000", base + "111", 99},
        {"shifted text", "b=" + base, base, Expected("b=" + base, base)},
    };
    // The oracle is checked against the table first, and a mismatch ends the test. The shifted row
    // takes its score from the oracle, so there only the schema's own result is tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Expected(c.frame, c.stored), c.score) << "oracle and table disagree";
        const TData got = Evaluate(c.frame, c.stored);
        EXPECT_EQ(got.Kind, dtInteger);
        EXPECT_EQ(got.IntValue, c.score);
    }
}

TEST_F(Scoring, Scoring_EvaluationsInARowDoNotAccumulate) {
    const std::string f = Agreeing(60);
    EXPECT_EQ(Evaluate(f, Base()).IntValue, 21);
    // A match count carried over from the first run would reach 120 and score 141.
    EXPECT_EQ(Evaluate(f, Base()).IntValue, 21);
    EXPECT_EQ(Evaluate(Base(), Base()).IntValue, 99);
    EXPECT_EQ(Evaluate(f, Base()).IntValue, 21);
}

TEST_F(Scoring, Scoring_ScoreValuePointHoldsTheLastScoreAndNullBeforeTheFirst) {
    // Must come before any Evaluate; gtest builds a new fixture for each test, so no earlier score
    // exists.
    EXPECT_EQ(Score().Kind, dtNULL);
    Evaluate(Agreeing(60), Base());
    const TData last = Score();
    EXPECT_EQ(last.Kind, dtInteger);
    EXPECT_EQ(last.IntValue, 21);
}

}  // namespace
