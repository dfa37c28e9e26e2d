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
    void Export(TData& data, uint16_t index);
    // output and data links, sized and filled by the parent schema
    std::vector<TLink> OnExit;
    std::vector<TLink> Import;

    // properties
    bool OnDemand = false;
    void SetFactory(Factory factory);

    // Builds the sub-schema unless it exists.
    void EnsureCreated();
    TQXEditMulti* Boundary() const { return boundary_; }
    // The sub-schema's Export once it exists, for readers that look through
    // Export (before, reads call Export, which builds it).
    const TLinksBehind* ExportsBehind() const { return &exportsBehind_; }

private:
    TQXEditMulti* boundary_ = nullptr;
    TLinksBehind exportsBehind_ = nullptr;
    Factory factory_ = nullptr;
    TParentWindow parent_ = 0;
};

// Readers look through Export to a value lent behind it.
template <>
struct PassThrough<&TQXMultiElement::Export> {
    static const TLinksBehind* Behind(const TQXMultiElement& container) { return container.ExportsBehind(); }
};
