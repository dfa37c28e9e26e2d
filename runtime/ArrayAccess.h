#pragma once
// The access records behind Array and Matrix values.

#include <cstdint>
#include <memory>

#include "runtime/Value.h"

// Array and matrix access records

struct TArrayAccess {
    void* Owner = nullptr;
    void (*SetItem)(void* owner, TData& index, TData& value) = nullptr;
    bool (*GetItem)(void* owner, TData& index, TData& item) = nullptr;
    int32_t (*ItemCount)(void* owner) = nullptr;
    void (*AddItem)(void* owner, TData& value) = nullptr;
};

struct TMatrixAccess {
    void* Owner = nullptr;
    void (*GetCell)(void* owner, int32_t x, int32_t y, TData& cell) = nullptr;
};

// Builds the record of an element; a missing SetItem or AddItem (nullptr)
// becomes an operation that does nothing. The element keeps the record.
template <auto SetItem, auto GetItem, auto ItemCount, auto AddItem, class T>
std::unique_ptr<TArrayAccess> MakeArrayAccess(T* owner) {
    auto a = std::make_unique<TArrayAccess>();
    a->Owner = owner;
    if constexpr (SetItem == nullptr) a->SetItem = [](void*, TData&, TData&) {};
    else a->SetItem = [](void* o, TData& i, TData& v) { (static_cast<T*>(o)->*SetItem)(i, v); };
    a->GetItem = [](void* o, TData& i, TData& v) { return (static_cast<T*>(o)->*GetItem)(i, v); };
    a->ItemCount = [](void* o) { return (static_cast<T*>(o)->*ItemCount)(); };
    if constexpr (AddItem == nullptr) a->AddItem = [](void*, TData&) {};
    else a->AddItem = [](void* o, TData& v) { (static_cast<T*>(o)->*AddItem)(v); };
    return a;
}
