#pragma once
// The core of the element runtime: the dynamic value TData that travels along
// every connection, the link record TLink, firing with the forward loop,
// pulling with the reading rule, the conversions, and the few process-wide
// services the element library shares (start handlers, unique numbers,
// string helpers, the message boxes and the GUI thread the program gives
// it, fonts, array access records).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "runtime/AnsiString.h"

namespace platform {
class Bitmap;
class GuiThread;
}  // namespace platform

// Type tags of TData::Kind (bits 0..6). The numbers are fixed.
enum : uint8_t {
    dtNULL = 0,
    dtInteger = 1,
    dtString = 2,
    dtData = 3,
    dtCombo = 4,
    dtStrList = 5,
    dtIcon = 6,
    dtReal = 7,
    dtColor = 8,
    dtScript = 9,
    dtStream = 10,
    dtBitmap = 11,
    dtWave = 12,
    dtArray = 13,
    dtComboEx = 14,
    dtFont = 15,
    dtMatrix = 16,
    dtJpeg = 17,
    dtMenu = 18,
    dtCode = 19,
    dtObject = 20,
    dtBreak = 21,
};

// Bit 7 of Kind: set only while a handler hands its value back to Fire.
inline constexpr uint8_t kForwardFlag = 0x80;

struct TData;
struct TLink;
struct TArrayAccess;
struct TMatrixAccess;

// Every input point and value point: the element, the value, the point index.
using THandler = void (*)(void* target, TData& data, uint16_t index);

struct TLink {
    THandler Method = nullptr;
    void* Target = nullptr;
    uint16_t Index = 0;

    bool Connected() const { return Method != nullptr; }
};

// 40 bytes: a Real and a reference never live in one value, so they share
// their field.
struct TData {
    uint8_t Kind = dtNULL;
    int32_t IntValue = 0;
    AnsiString StrValue;
    union {
        double RealValue = 0;
        // Bitmap, Array and Matrix references: a full pointer, never owned.
        void* Ref;
    };
    const TLink* ForwardLink = nullptr;
    TData* Next = nullptr;

    uint8_t Type() const { return Kind & ~kForwardFlag; }
};

// ---------------------------------------------------------------------------
// Lending: a value point whose value lies in its element (a memory cell) may
// lend it to a pull instead of copying it. The pulled record then holds
// kLentKind, a number outside the kind table, and Ref points at the lent
// value. Pull and the readers below take the value from there, so no element
// ever sees the mark; a lent value stays valid until the next fire, since
// value points change nothing.

inline constexpr uint8_t kLentKind = 0x7F;

// The value a pulled record stands for: itself or the value it lends.
inline const TData& Lent(const TData& pulled) {
    return pulled.Kind == kLentKind ? *static_cast<const TData*>(pulled.Ref) : pulled;
}

// Turns a lent record into a copy of the value, as a copying point leaves it.
inline void Unlend(TData& data) {
    if (data.Kind == kLentKind) data = *static_cast<const TData*>(data.Ref);
}

// Specialised by an element for each value point that lends: a static Lend
// returning the value the point would copy, e.g.
//   template <> struct ValueLender<&TQXMemory::Value> { ... };
template <auto Handler>
struct ValueLender {
    static constexpr bool kLends = false;
};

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
// to its lending form.
template <auto Handler, class T>
TLink MakeLink(uint16_t index, T* element) {
    using Base = typename share_detail::MemberOf<decltype(Handler)>::Element;
    if constexpr (ValueLender<Handler>::kLends)
        return TLink{&share_detail::LendHandler<Base, Handler>, static_cast<Base*>(element), index};
    else return TLink{&share_detail::CallHandler<Base, Handler>, static_cast<Base*>(element), index};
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

// Calls the link and runs the forward loop in this frame.
inline void Fire(const TLink& link, TData& data) {
    if (!share_detail::Dispatching()) return;
    const TLink* next = &link;
    while (next && next->Method) {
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
    link.Method(link.Target, data, link.Index);
    Unlend(data);
}

// Pull when connected; otherwise the value becomes Break. The pass-through
// points consist of this call, so a lent value passes through them lent; a
// caller that reads the value itself takes it with Lent or Unlend.
inline void PullOrBreak(TData& data, const TLink& link) {
    if (!link.Method) data.Kind = dtBreak;
    else if (share_detail::Dispatching()) link.Method(link.Target, data, link.Index);
}

int32_t PullInteger(const TLink& link);

// ---------------------------------------------------------------------------
// Constructors: overwrite a value in place, clearing ForwardLink and Next.
// These and the firing and forwarding operations run several times per
// element call, so they are defined here, where every element can inline
// them.

inline void MakeNull(TData& data) {
    data.Kind = dtNULL;
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

inline void MakeInteger(int32_t value, TData& data) {
    data.Kind = dtInteger;
    data.IntValue = value;
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

inline void MakeString(const AnsiString& value, TData& data) {
    data.Kind = dtString;
    data.StrValue = value;
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

inline void MakeString(AnsiString&& value, TData& data) {
    data.Kind = dtString;
    data.StrValue = std::move(value);
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

// Values made whole, for defaults, fixed data and firing.
inline TData IntegerValue(int32_t value) {
    TData data;
    MakeInteger(value, data);
    return data;
}

inline TData StringValue(const AnsiString& value) {
    TData data;
    MakeString(value, data);
    return data;
}

inline void MakeReal(double value, TData& data) {
    data.Kind = dtReal;
    data.RealValue = value;
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

inline void MakeReference(uint8_t kind, void* value, TData& data) {
    data.Kind = kind;
    data.Ref = value;
    data.ForwardLink = nullptr;
    data.Next = nullptr;
}

inline void MakeBitmap(platform::Bitmap* value, TData& data) { MakeReference(dtBitmap, value, data); }
inline void MakeArray(TArrayAccess* value, TData& data) { MakeReference(dtArray, value, data); }
inline void MakeMatrix(TMatrixAccess* value, TData& data) { MakeReference(dtMatrix, value, data); }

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

inline void ForwardString(TData& data, const TLink& link, AnsiString&& value) {
    MakeString(std::move(value), data);
    MarkForward(data, link);
}

inline void ForwardNull(TData& data, const TLink& link) {
    data.Kind = dtNULL | kForwardFlag;
    data.ForwardLink = &link;
}

// ---------------------------------------------------------------------------
// Conversions (they look at the whole Kind byte and never fail)

namespace share_detail {
int32_t ToIntegerOther(const TData& data);
AnsiString ToStringOther(const TData& data);
}  // namespace share_detail

inline int32_t ToInteger(const TData& data) {
    return data.Kind == dtInteger ? data.IntValue : share_detail::ToIntegerOther(data);
}
inline AnsiString ToString(const TData& data) {
    return data.Kind == dtString ? data.StrValue : share_detail::ToStringOther(data);
}
double ToReal(const TData& data);
int32_t ToIndex(const TData& data);
bool IsTrue(const TData& data);
bool IsNull(const TData& data);

// ---------------------------------------------------------------------------
// Reading an argument: the data point, else the default, else the event's
// value (which is then used up). Every element call reads a few arguments,
// so the common readers are inline.

namespace share_detail {
// The event's value becomes the next value of its chain.
void TakeNext(TData& event);
// Step 4 of the reading rule: the event's value is used up.
inline void Consume(TData& event) {
    if (event.Next) TakeNext(event);
    else event.Kind = dtNULL;
}
}  // namespace share_detail

namespace share_detail {
// Step 1: the value a connected link gives, lent or pulled into `keep` (a
// fresh NULL value), or null when it gives Break. Before dispatch is switched
// on, `keep` stays NULL.
inline const TData* PullArgument(const TLink& link, TData& keep) {
    if (Dispatching()) link.Method(link.Target, keep, link.Index);
    const TData& value = Lent(keep);
    return value.Kind == dtBreak ? nullptr : &value;
}
extern const AnsiString kNoText;
}  // namespace share_detail

// Step 1 in each reader: a value is pulled only when the link is connected,
// and used unless it is Break.
inline int32_t ReadInteger(TData& event, const TLink& link, int32_t def = 0) {
    if (link.Method) {
        TData keep;
        if (const TData* value = share_detail::PullArgument(link, keep)) return ToInteger(*value);
    }
    if (def != 0 || event.Kind == dtNULL) return def;
    const int32_t result = ToInteger(event);
    share_detail::Consume(event);
    return result;
}

inline AnsiString ReadString(TData& event, const TLink& link, const AnsiString& def = AnsiString()) {
    if (link.Method) {
        TData keep;
        if (const TData* value = share_detail::PullArgument(link, keep))
            return value->Kind == dtString ? value->StrValue : share_detail::ToStringOther(*value);
    }
    if (!def.Empty() || event.Kind == dtNULL) return def;
    AnsiString result = ToString(event);
    share_detail::Consume(event);
    return result;
}

// ReadString with an empty default, the text not copied: it lies in the
// lending element or in `keep` (a fresh value of the caller's) and stays
// valid while both do and nothing is fired.
inline const AnsiString& ReadText(TData& event, const TLink& link, TData& keep) {
    if (link.Method) {
        if (const TData* value = share_detail::PullArgument(link, keep)) {
            if (value->Kind == dtString) return value->StrValue;
            keep.StrValue = share_detail::ToStringOther(*value);
            return keep.StrValue;
        }
    }
    if (event.Kind == dtNULL) return share_detail::kNoText;
    keep.StrValue = ToString(event);
    share_detail::Consume(event);
    return keep.StrValue;
}

// ReadData's rule, the value not copied unless it comes from the event: it
// lies in the lending element, in the default or in `keep` (a fresh value of
// the caller's), with the same lifetime as ReadText's. Its Next is not part
// of the result.
inline const TData& ReadLent(TData& event, const TLink& link, const TData* def, TData& keep) {
    if (link.Method)
        if (const TData* value = share_detail::PullArgument(link, keep)) return *value;
    if (def && def->Kind != dtNULL) return *def;
    keep = event;
    keep.Next = nullptr;
    if (event.Kind == dtNULL) event.Next = nullptr;
    share_detail::Consume(event);
    return keep;
}

inline TData ReadData(TData& event, const TLink& link, const TData* def = nullptr) {
    TData keep;
    TData result = ReadLent(event, link, def, keep);
    result.Next = nullptr;
    return result;
}

platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def = nullptr);
TArrayAccess* ReadArray(const TLink& link);
TMatrixAccess* ReadMatrix(const TLink& link);

// The text forms behind the conversions.
int32_t StrToInt(std::string_view text);
double StrToReal(std::string_view text);
AnsiString IntToStr(int32_t value);
AnsiString RealToStr(double value);
// Rounds to the nearest integer, halves to even, wrapping to 32 bits.
int32_t RoundToInt(double value);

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

// ---------------------------------------------------------------------------
// Start handlers and process-wide counters

void AddStartHandler(TMethod handler);
// Forgets a handler whose object is going away, so that a later walk does
// not call it. Safe during a walk: the other handlers still run once each.
void RemoveStartHandler(TMethod handler);
void RunStartHandlers();
bool Started();
void SetStarted(bool started);

// Hands out 1, 2, ... to variables that hold 0.
void NextId(int32_t& id);

// ---------------------------------------------------------------------------
// String routines (1-based positions, byte counts)

// The text before the first `separator`; removes it and the separator.
AnsiString GetToken(AnsiString& text, char separator);
int32_t PosFrom(std::string_view sub, std::string_view text, int32_t start);

struct TPositionFilter {
    bool (*Fn)(void* self, int32_t position) = nullptr;
    void* Self = nullptr;
};
void ReplaceAll(AnsiString& text, std::string_view from, std::string_view to, TPositionFilter filter = {});

// A modal box with the text and the caption "String-Debug".
void DebugMessage(std::string_view text);

// ---------------------------------------------------------------------------
// What the program gives the runtime at start

// Shows a modal box with a text, a caption and an OK button, owned by the
// application's main window, and returns when it is dismissed.
using TMessageBox = void (*)(std::string_view text, std::string_view caption);
// The program's message boxes (null: none). Without them, in a program
// without windows, a box is written to standard error as "caption: text"
// in UTF-8, as on a display that nobody attends.
void SetMessageBox(TMessageBox box);
void ShowMessageBox(std::string_view text, std::string_view caption);

// The GUI thread that the timer element hands its ticks to (null: there is
// none, and a hand-off does nothing). Set on the GUI thread, before a timer
// starts; the thread outlives every timer.
void SetGuiThread(platform::GuiThread* gui);
platform::GuiThread* GuiThreadOfProgram();

// ---------------------------------------------------------------------------
// Fonts

struct TFontRec {
    AnsiString Name;
    uint8_t Size = 0;
    uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    uint32_t Color = 0;
    uint8_t CharSet = 0;
};

TFontRec MakeFont(const AnsiString& name, uint8_t size, uint8_t style, uint32_t color, uint8_t charSet);
// Font height for a size in points at the screen's dots per inch.
int32_t PointsToHeight(int32_t points);

// ---------------------------------------------------------------------------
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
