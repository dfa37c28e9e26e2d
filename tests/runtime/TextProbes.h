#pragma once
// Small stand-in elements for the tests of the text and list elements: a
// recorder that keeps every value fired at it (the link index tells the
// points apart) and a value point that answers with a fixed value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Share.h"

namespace textprobes {

struct TRecorder {
    struct Event {
        uint16_t point;
        TData value;
    };
    std::vector<Event> events;

    void Take(TData& data, uint16_t index) {
        TData copy = data;
        copy.Kind &= ~kForwardFlag;
        copy.Next = nullptr;
        events.push_back({index, copy});
    }
    TLink Link(uint16_t point = 0) { return MakeLink<&TRecorder::Take>(point, this); }

    // "point:text" for every event, in arrival order.
    std::vector<std::string> Log() const {
        std::vector<std::string> log;
        for (const Event& e : events) log.push_back(std::to_string(e.point) + ":" + ToString(e.value).Str());
        return log;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Event& e : events) texts.push_back(ToString(e.value).Str());
        return texts;
    }
};

struct TSource {
    TData value;
    int pulls = 0;

    void Value(TData& data, uint16_t) {
        ++pulls;
        data = value;
    }
    TLink Link() { return MakeLink<&TSource::Value>(0, this); }
};

inline TData Str(std::string_view text) {
    TData d;
    MakeString(AnsiString(text), d);
    return d;
}
inline TData Int(int32_t value) {
    TData d;
    MakeInteger(value, d);
    return d;
}
inline TData Real(double value) {
    TData d;
    MakeReal(value, d);
    return d;
}
inline TData Brk() {
    TData d;
    d.Kind = dtBreak;
    return d;
}

// Fires `value` at an input point of `element` the way a neighbour would.
template <auto Handler, class T>
void Send(T& element, TData value = TData(), uint16_t index = 0) {
    Fire(MakeLink<Handler>(index, &element), value);
}

// Dispatch is off at load; element tests switch it on for their duration.
class EventsOn : public ::testing::Test {
protected:
    void SetUp() override { EnableEvents(); }
    void TearDown() override { DisableEvents(); }
};

}  // namespace textprobes
