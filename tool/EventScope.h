#pragma once
// Switches the element runtime's event dispatch on for a stretch of the
// tool's work and puts back what it found, as the program switches it on
// after building its schemas and off again before tearing them down.

namespace tool {

class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    bool wasEnabled_;
};

}  // namespace tool
