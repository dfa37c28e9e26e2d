#pragma once
// A value point that answers every pull with a value the test sets, and
// counts the pulls.

#include "runtime/Share.h"

namespace testsupport {

class Source {
public:
    explicit Source(TData answer = TData()) : value(answer) {}
    void Value(TData& data, uint16_t) {
        ++pulls;
        data = value;
    }
    TLink Link(uint16_t point = 0) { return MakeLink<&Source::Value>(point, this); }

    TData value;
    int pulls = 0;
};

}  // namespace testsupport
