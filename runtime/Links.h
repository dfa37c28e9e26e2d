#pragma once
// Links and dispatch: the link record, the dispatch switch, firing with the
// forward loop, pulling, forwarding, and method references.
//
// Words used across the core: an input point takes an event, a value point
// answers a pull. A forward is a handler's last step that hands its value to
// the next link, which Fire then calls in the same frame (no recursion). A
// borrowed value is a value point's own value read where it lies instead of
// copied; a view is a pulled record standing for one. A pass-through point
// only passes a pull on (a sub-schema's import, a container's export);
// readers look through it to the link behind it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/Value.h"

// Every input point and value point: the element, the value, the point index.
using THandler = void (*)(void* target, TData& data, uint16_t index);

// A connection to one point of one element. A link call is one indirect call.
struct TLink {
    THandler Method = nullptr;  // the point's handler; null: not connected
    void* Target = nullptr;     // the element
    uint16_t Index = 0;         // the point index the handler gets
    // A value point's value where it lies, for readers to borrow without
    // the call, or a pass-through's marker (BorrowedAt); null when the point
    // makes its value on each call.
    const TData* Borrowed = nullptr;

    bool Connected() const { return Method != nullptr; }
};

namespace share_detail {
template <class M>
struct MemberOf;
template <class T>
struct MemberOf<void (T::*)(TData&, uint16_t)> {
    using Element = T;
};
// The element class is a template argument of its own so that handlers of
// classes local to one source file keep internal linkage.
template <class T, void (T::*Handler)(TData&, uint16_t)>
void CallHandler(void* target, TData& data, uint16_t index) {
    (static_cast<T*>(target)->*Handler)(data, index);
}
}  // namespace share_detail

// A link to `Handler` of `element` with point index `index`:
// MakeLink<&TQXMemory::Write>(0, memory). A link to a value point that lets
// readers borrow its value also holds the value's address.
template <auto Handler, class T>
TLink MakeLink(uint16_t index, T* element) {
    using Base = typename share_detail::MemberOf<decltype(Handler)>::Element;
    Base* const target = element;
    TLink link{&share_detail::CallHandler<Base, Handler>, target, index};
    if constexpr (BorrowedValue<Handler>::kBorrowable) link.Borrowed = &BorrowedValue<Handler>::Of(*target, index);
    return link;
}

// A pass-through point's links borrow its marker: a record of kind
// kPassThroughKind whose Ref is the point's links behind it, a
// std::vector<TLink> taken by the link's index (null while the point has
// none yet). The marker lives in the element, like a borrowed value.
inline constexpr uint8_t kPassThroughKind = 0x7E;

inline TData PassThroughMarker(const std::vector<TLink>* behind) {
    TData marker;
    marker.Kind = kPassThroughKind;
    marker.Ref = const_cast<std::vector<TLink>*>(behind);
    return marker;
}

namespace share_detail {
extern const TData kBreakValue;
}  // namespace share_detail

// The value a link lets readers borrow, looked up through any number of
// pass-through points as they are wired now: the value where it lies, Break
// when a pass-through has nothing connected behind it, or null when the
// point (or one behind a pass-through) has to be called.
inline const TData* BorrowedAt(const TLink& link) {
    const TLink* at = &link;
    const TData* value = at->Borrowed;
    while (value && value->Kind == kPassThroughKind) {
        const auto* behind = static_cast<const std::vector<TLink>*>(value->Ref);
        if (!behind) return nullptr;
        at = &(*behind)[at->Index];
        if (!at->Method) return &share_detail::kBreakValue;
        value = at->Borrowed;
    }
    return value;
}

// The dispatch slots: inert (false) at load; the main form switches them.
bool EventsEnabled();
void EnableEvents();
void DisableEvents();

namespace share_detail {
// Switched on the GUI thread; the timer's worker reads it too, so it is
// atomic (a relaxed load is a plain load on the machines we build for).
extern std::atomic<bool> gEventsEnabled;
inline bool Dispatching() { return gEventsEnabled.load(std::memory_order_relaxed); }
}  // namespace share_detail

// Calls the link and runs the forward loop in this frame. A forward always
// names its link (MarkForward, ForwardNull), so only the method is tested.
inline void Fire(const TLink& link, TData& data) {
    if (!share_detail::Dispatching()) return;
    const TLink* next = &link;
    while (next->Method) {
        next->Method(next->Target, data, next->Index);
        if (!(data.Kind & kForwardFlag)) return;
        data.Kind &= ~kForwardFlag;
        next = data.ForwardLink;
    }
}

// Calls the value point of the link; nothing when it is unconnected. A
// borrowed value or a view arrives as a copy.
inline void Pull(const TLink& link, TData& data) {
    if (!share_detail::Dispatching() || !link.Method) return;
    if (const TData* value = BorrowedAt(link)) {
        data = *value;
        return;
    }
    link.Method(link.Target, data, link.Index);
    CopyViewed(data);
}

// The pass-through: what a point that only passes a pull on does (a
// sub-schema's import, a container's export, a data reader). Pull when
// connected, else Break; a borrowed value passes on as a view, so a reader
// that calls the point still reads it where it lies.
inline void PullOrBreak(TData& data, const TLink& link) {
    if (!link.Method) {
        data.Kind = dtBreak;
    } else if (share_detail::Dispatching()) {
        if (const TData* value = BorrowedAt(link)) {
            // A borrowed Break arrives as Break itself.
            data.Kind = value->Kind == dtBreak ? uint8_t(dtBreak) : kViewKind;
            data.Ref = const_cast<TData*>(value);
        } else {
            link.Method(link.Target, data, link.Index);
        }
    }
}

int32_t PullInteger(const TLink& link);

// ---------------------------------------------------------------------------
// Firing: each fires a temporary value, so the caller's value never changes.
inline void FireData(const TLink& link, const TData& value) {
    TData temp = value;
    Fire(link, temp);
}

inline void FireInteger(const TLink& link, int32_t value) {
    TData temp;
    MakeInteger(value, temp);
    Fire(link, temp);
}

inline void FireString(const TLink& link, const AnsiString& value) {
    TData temp;
    MakeString(value, temp);
    Fire(link, temp);
}

inline void FireReal(const TLink& link, double value) {
    TData temp;
    MakeReal(value, temp);
    Fire(link, temp);
}

inline void FireBitmap(const TLink& link, platform::Bitmap* value) {
    TData temp;
    MakeBitmap(value, temp);
    Fire(link, temp);
}

inline void FireNull(const TLink& link) {
    TData temp;
    Fire(link, temp);
}

// Forwarding: the last action of an input point that passes one value on.
inline void MarkForward(TData& data, const TLink& link) {
    data.Kind |= kForwardFlag;
    data.ForwardLink = &link;
}

inline void ForwardData(TData& data, const TLink& link, const TData& source) {
    if (&data != &source) data = source;
    MarkForward(data, link);
}

// The same for a value the caller no longer needs: its text moves along.
inline void ForwardData(TData& data, const TLink& link, TData&& source) {
    if (&data != &source) data = std::move(source);
    MarkForward(data, link);
}

inline void ForwardInteger(TData& data, const TLink& link, int32_t value) {
    MakeInteger(value, data);
    MarkForward(data, link);
}

inline void ForwardReal(TData& data, const TLink& link, double value) {
    MakeReal(value, data);
    MarkForward(data, link);
}

inline void ForwardString(TData& data, const TLink& link, const AnsiString& value) {
    MakeString(value, data);
    MarkForward(data, link);
}

// The text goes in last, so that letting the old one go is the last step.
inline void ForwardString(TData& data, const TLink& link, AnsiString&& value) {
    data.Kind = dtString | kForwardFlag;
    data.ForwardLink = &link;
    data.Next = nullptr;
    data.StrValue = std::move(value);
}

inline void ForwardNull(TData& data, const TLink& link) {
    data.Kind = dtNULL | kForwardFlag;
    data.ForwardLink = &link;
}

// ---------------------------------------------------------------------------
// Method references: a routine bound to an object.

struct TMethod {
    void (*Fn)(void* self) = nullptr;
    void* Self = nullptr;

    explicit operator bool() const { return Fn != nullptr; }
    void operator()() const { Fn(Self); }
};

template <auto Method, class T>
TMethod MakeMethod(T* self) {
    return TMethod{[](void* s) { (static_cast<T*>(s)->*Method)(); }, self};
}

// A method taking two integers and returning one (window message chaining).
struct TIntMethod2 {
    intptr_t (*Fn)(void* self, intptr_t a, intptr_t b) = nullptr;
    void* Self = nullptr;
};

intptr_t CallIfAssigned(const TIntMethod2& method, intptr_t a, intptr_t b);
