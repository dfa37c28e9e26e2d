#pragma once
// Links and dispatch: the link record, the dispatch switch, firing with the
// forward loop, pulling, forwarding, and method references.

#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/Value.h"

// Every input point and value point: the element, the value, the point index.
using THandler = void (*)(void* target, TData& data, uint16_t index);

struct TLink;

// A point's form that runs only when told to: called either way with whether
// it runs, and, when not, leaving the value as a forward to `otherwise` that
// leads nowhere would. For a chain that goes on only when a relation holds:
// the outcome then picks values, not the path the processor has to guess.
using TWhenHandler = void (*)(void* target, TData& data, uint16_t index, bool runs, const TLink& otherwise);

// The links a pass-through value point passes its pulls to, by point index:
// a sub-schema's imports are its container's Import, a container's exports
// its sub-schema's Export. Null until the two are joined.
using TLinksBehind = const std::vector<TLink>*;

struct TLink {
    THandler Method = nullptr;
    void* Target = nullptr;
    uint16_t Index = 0;
    // A lending value point's value, where it lies for the element's life:
    // readers take it from here without the call (Method still lends it).
    const TData* Lends = nullptr;
    // A pass-through value point's links behind it, where the point keeps
    // them, so that the same readers look through it without the call.
    const TLinksBehind* Behind = nullptr;
    // The point's form that runs only when told to, where it has one.
    TWhenHandler When = nullptr;

    bool Connected() const { return Method != nullptr; }
};

// An element may give a busy input point an entry of its own: a plain
// function of the element's unit that runs the handler in it, so that a link
// calls it without the member thunk, and a form that runs only when told to
// (kWhen). Specialised next to the element, e.g.
//   template <> struct HandlerEntry<&TQXCopy::Extract> { ... kEntry = ... };
template <auto Handler>
struct HandlerEntry {};

// A value point that only passes a pull on (a sub-schema's import, a
// container's export) may show the links it passes it to:
//   template <> struct PassThrough<&TQXEditMulti::Import> { static ... Behind(...); };
template <auto Handler>
struct PassThrough {};

// ---------------------------------------------------------------------------
// Links and dispatch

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
// A lending value point: the record is marked, nothing is copied.
template <class T, auto Handler>
void LendHandler(void* target, TData& data, uint16_t index) {
    data.Kind = kLentKind;
    data.Ref = const_cast<TData*>(&ValueLender<Handler>::Lend(*static_cast<T*>(target), index));
}
}  // namespace share_detail

// A link to `Handler` of `element` with point index `index`:
// MakeLink<&TQXMemory::Write>(0, memory). A value point that lends is linked
// to its lending form and its value, a point with an entry of its own to the
// entry, a pass-through also to its look behind it.
template <auto Handler, class T>
TLink MakeLink(uint16_t index, T* element) {
    using Base = typename share_detail::MemberOf<decltype(Handler)>::Element;
    Base* const target = element;
    TLink link{&share_detail::CallHandler<Base, Handler>, target, index};
    if constexpr (ValueLender<Handler>::kLends) {
        link.Method = &share_detail::LendHandler<Base, Handler>;
        link.Lends = &ValueLender<Handler>::Lend(*target, index);
    } else if constexpr (requires { HandlerEntry<Handler>::kEntry; }) {
        link.Method = HandlerEntry<Handler>::kEntry;
    }
    if constexpr (requires { HandlerEntry<Handler>::kWhen; }) link.When = HandlerEntry<Handler>::kWhen;
    if constexpr (requires { PassThrough<Handler>::Behind(*target); })
        link.Behind = PassThrough<Handler>::Behind(*target);
    return link;
}

namespace share_detail {
extern const TData kBreakValue;
}  // namespace share_detail

// What a link lends without calling its point: the value where a lending
// point keeps it, or, through a pass-through, what the link behind it lends
// (Break for nothing connected); null when the point copies. One
// pass-through deep, so that a read holds nothing across a call; a second
// one behind is called and lends from there. Valid until the next fire, as
// every lent value.
inline const TData* LentValue(const TLink& link) {
    if (link.Lends) return link.Lends;
    if (!link.Behind || !*link.Behind) return nullptr;
    const TLink& behind = (**link.Behind)[link.Index];
    return behind.Method ? behind.Lends : &share_detail::kBreakValue;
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

// Calls the value point behind the link; nothing when it is unconnected. A
// lent value arrives as a copy.
inline void Pull(const TLink& link, TData& data) {
    if (!share_detail::Dispatching() || !link.Method) return;
    if (const TData* lent = LentValue(link)) {
        data = *lent;
        return;
    }
    link.Method(link.Target, data, link.Index);
    Unlend(data);
}

// Pull when connected; otherwise the value becomes Break. The pass-through
// points consist of this call, so a lent value passes through them lent; a
// caller that reads the value itself takes it with Lent or Unlend.
inline void PullOrBreak(TData& data, const TLink& link) {
    if (!link.Method) {
        data.Kind = dtBreak;
    } else if (share_detail::Dispatching()) {
        if (const TData* lent = LentValue(link)) {
            // Break found behind a pass-through arrives as Break itself.
            data.Kind = lent->Kind == dtBreak ? uint8_t(dtBreak) : kLentKind;
            data.Ref = const_cast<TData*>(lent);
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
