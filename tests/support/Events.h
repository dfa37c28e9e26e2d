#pragma once
// Event dispatch for element tests: it is off when the process starts, as
// while the program builds its schemas; a fixture derived from EventsOn
// switches it on for the test's duration.

#include <gtest/gtest.h>

#include "runtime/Share.h"

namespace testsupport {

class EventsOn : public ::testing::Test {
protected:
    void SetUp() override { EnableEvents(); }
    void TearDown() override { DisableEvents(); }
};

// Fires `value` at an input point of `element` the way a neighbour would.
template <auto Handler, class T>
void Send(T& element, TData value = TData(), uint16_t index = 0) {
    Fire(MakeLink<Handler>(index, &element), value);
}

}  // namespace testsupport
