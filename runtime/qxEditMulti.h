#pragma once
// The boundary of a sub-schema: the sub-schema's side of a container. Inner
// elements fire its Exit[i] and pull its Import[i]; the container reaches the
// inner points through OnEnter[i] and Export[i].

#include <vector>

#include "runtime/Share.h"

class TQXMultiElement;

// Base of every generated schema class, so that a container can destroy the
// sub-schema it holds without knowing its class.
class TSchema {
public:
    virtual ~TSchema() = default;
};

class TQXEditMulti {
public:
    // input points
    void Exit(TData& data, uint16_t index);
    // value points
    void Import(TData& data, uint16_t index);  // a pass-through to the container's Import
    // output and data links, sized and filled by the sub-schema
    std::vector<TLink> OnEnter;
    std::vector<TLink> Export;

    TQXMultiElement* Container = nullptr;
    TSchema* Schema = nullptr;

    // Puts the sub-schema in `container`.
    void JoinContainer(TQXMultiElement& container);

    // What links to Import borrow: the container's Import once joined.
    const TData& ImportMarker() const { return importMarker_; }

private:
    TData importMarker_ = PassThroughMarker(nullptr);
};

// Readers of Import look through it to the container's Import.
template <>
struct BorrowedValue<&TQXEditMulti::Import> {
    static constexpr bool kBorrowable = true;
    static const TData& Of(const TQXEditMulti& boundary, uint16_t) { return boundary.ImportMarker(); }
};
