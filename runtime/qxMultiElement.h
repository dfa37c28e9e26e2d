#pragma once
// The container of a sub-schema: the parent schema's side. Events and pulls
// cross into the nested schema by index, through the boundary element.

#include <cstdint>
#include <vector>

#include "runtime/Share.h"
#include "runtime/qxEditMulti.h"

// The window that a sub-schema puts its windows in. The runtime only passes
// it on: it is the window system's handle, an integer that fits the 32-bit
// Integer values (0: none).
using TParentWindow = int32_t;

class TQXMultiElement {
public:
    using Factory = TQXEditMulti* (*)(TParentWindow parent);

    explicit TQXMultiElement(TParentWindow parent);
    ~TQXMultiElement();
    TQXMultiElement(const TQXMultiElement&) = delete;
    TQXMultiElement& operator=(const TQXMultiElement&) = delete;

    // input points
    void Enter(TData& data, uint16_t index);
    // value points
    void Export(TData& data, uint16_t index);  // a pass-through to the sub-schema's Export
    // output and data links, sized and filled by the parent schema
    std::vector<TLink> OnExit;
    std::vector<TLink> Import;

    // properties
    bool OnDemand = false;
    void SetFactory(Factory factory);

    // Builds the sub-schema unless it exists.
    void EnsureCreated();
    TQXEditMulti* Boundary() const { return boundary_; }

    // What links to Export borrow: the sub-schema's Export once it exists.
    const TData& ExportMarker() const { return exportMarker_; }

private:
    TQXEditMulti* boundary_ = nullptr;
    TData exportMarker_ = PassThroughMarker(nullptr);
    Factory factory_ = nullptr;
    TParentWindow parent_ = 0;
};

// Readers of Export look through it to the sub-schema's Export.
template <>
struct BorrowedValue<&TQXMultiElement::Export> {
    static constexpr bool kBorrowable = true;
    static const TData& Of(const TQXMultiElement& container, uint16_t) { return container.ExportMarker(); }
};
