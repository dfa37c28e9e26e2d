#pragma once
// The container of a sub-schema: the parent schema's side. Events and pulls
// cross into the nested schema by index, through the boundary element.

#include <vector>

#include "platform/window/Handle.h"
#include "runtime/Share.h"
#include "runtime/qxEditMulti.h"

class TQXMultiElement {
public:
    using Factory = TQXEditMulti* (*)(platform::HWND parent);

    explicit TQXMultiElement(platform::HWND parent);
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

private:
    TQXEditMulti* boundary_ = nullptr;
    Factory factory_ = nullptr;
    platform::HWND parent_ = 0;
};
