#pragma once
// Small neighbours for element tests: a recorder that keeps every value it
// receives, a source that answers pulls with a fixed value and counts them,
// and a fixture that switches event dispatch on for the test's duration.

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Share.h"

namespace probes {

class EventsOn : public ::testing::Test {
protected:
    void SetUp() override { EnableEvents(); }
    void TearDown() override { DisableEvents(); }
};

// An input point that records what arrives (Next kept as it came).
struct Recorder {
    std::vector<TData> Got;
    void Take(TData& data, uint16_t) { Got.push_back(data); }
    TLink Link() { return MakeLink<&Recorder::Take>(0, this); }
    std::vector<int32_t> Integers() const {
        std::vector<int32_t> out;
        for (const TData& d : Got) out.push_back(d.IntValue);
        return out;
    }
};

// A value point that answers with Value and counts the pulls.
struct Source {
    TData Value;
    int Pulls = 0;
    void Give(TData& data, uint16_t) {
        ++Pulls;
        data = Value;
    }
    TLink Link() { return MakeLink<&Source::Give>(0, this); }
};

inline TData Integer(int32_t v) {
    TData d;
    MakeInteger(v, d);
    return d;
}

inline TData Real(double v) {
    TData d;
    MakeReal(v, d);
    return d;
}

inline TData String(const char* v) {
    TData d;
    MakeString(AnsiString(v), d);
    return d;
}

inline TData Null() { return TData(); }

inline TData Kind(uint8_t kind) {
    TData d;
    d.Kind = kind;
    return d;
}

}  // namespace probes
