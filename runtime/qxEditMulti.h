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
    void Import(TData& data, uint16_t index);
    static void ImportEntry(void* self, TData& data, uint16_t index);
    // output and data links, sized and filled by the sub-schema
    std::vector<TLink> OnEnter;
    std::vector<TLink> Export;

    TQXMultiElement* Container = nullptr;
    TSchema* Schema = nullptr;
    // The container's Import, shown to readers that look through Import;
    // set with Container by JoinContainer (left null, reads call Import).
    TLinksBehind ImportsBehind = nullptr;

    // Puts the sub-schema in `container`.
    void JoinContainer(TQXMultiElement& container);
};

// Links call Import through its own entry, and readers look through it to
// a value lent behind it (two reads per scored position).
template <>
struct HandlerEntry<&TQXEditMulti::Import> {
    static constexpr THandler kEntry = &TQXEditMulti::ImportEntry;
};
template <>
struct PassThrough<&TQXEditMulti::Import> {
    static const TLinksBehind* Behind(const TQXEditMulti& boundary) { return &boundary.ImportsBehind; }
};
