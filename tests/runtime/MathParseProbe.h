#pragma once
// A fixture around one expression element: results and errors are recorded,
// and the properties are set in the order the schemas use.

#include <gtest/gtest.h>

#include <string>

#include "runtime/qxMathParse.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

namespace testsupport {

class MathParseFixture : public EventsOn {
protected:
    TQXMathParse parse;
    Recorder results;
    Recorder errors;

    void SetUp() override {
        EventsOn::SetUp();
        parse.OnResult = results.Link();
        parse.OnError = errors.Link();
    }
    void Configure(const std::string& text, uint8_t resultType = 1, int32_t angleMode = 0, int32_t argumentCount = 1,
                   double def = 0) {
        parse.SetArgumentCount(argumentCount);
        parse.SetExpression(AnsiString(text));
        parse.ResultType = resultType;
        parse.SetDefault(def);
        parse.SetAngleMode(angleMode);
    }
    // Fires Calc with the value and returns it as the caller sees it after.
    TData Calc(TData event = TData()) {
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        return event;
    }
    const TData& LastResult() const { return results.hits.back().value; }
};

}  // namespace testsupport
