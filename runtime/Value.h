#pragma once
// The dynamic value TData that travels along every connection: its kinds,
// its record, borrowed values and the constructors.

#include <cstdint>

#include "runtime/AnsiString.h"

namespace platform {
class Bitmap;
}  // namespace platform

struct TLink;
struct TArrayAccess;
struct TMatrixAccess;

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

// The three bytes after Kind, which nobody reads: zeroed when a value is
// made, so that making one is three stores, and never copied.
struct TSpareBytes {
    uint8_t Bytes[3];
    TSpareBytes() : Bytes{} {}
    TSpareBytes(const TSpareBytes&) {}
    TSpareBytes& operator=(const TSpareBytes&) { return *this; }
};

// 40 bytes: a Real and a reference never live in one value, so they share
// their field.
struct TData {
    uint8_t Kind = dtNULL;
    TSpareBytes Spare;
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
// Borrowed values: a value point whose value lies in its element for the
// element's life (a memory cell, a loop value) lets readers borrow it instead
// of copying it (BorrowedValue below; the link keeps its address). A
// pass-through point hands such a value on as a view: the record holds
// kViewKind, a number outside the kind table, and Ref points at the value.
// Pull (Links.h) and the readers (Arguments.h) resolve views, so no element
// ever sees one. A borrowed value stays valid until the next fire, since
// value points change nothing.

inline constexpr uint8_t kViewKind = 0x7F;

// The value a pulled record stands for: itself, or the value it views.
inline const TData& Viewed(const TData& pulled) {
    return pulled.Kind == kViewKind ? *static_cast<const TData*>(pulled.Ref) : pulled;
}

// Turns a view into a copy of the value it views.
inline void CopyViewed(TData& data) {
    if (data.Kind == kViewKind) data = *static_cast<const TData*>(data.Ref);
}

// Specialised by an element for each value point that lets readers borrow:
// a static Of returning the value the point would copy, e.g.
//   template <> struct BorrowedValue<&TQXMemory::Value> { ... };
template <auto Handler>
struct BorrowedValue {
    static constexpr bool kBorrowable = false;
};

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

// A copy of everything but the text and Next (which it clears), for a copy
// that assigns the text as its last step, after the caller's other work.
inline void CopyAllButText(TData& to, const TData& from) {
    to.Kind = from.Kind;
    to.IntValue = from.IntValue;
    to.Ref = from.Ref;  // or the Real: the one field, copied whole
    to.ForwardLink = from.ForwardLink;
    to.Next = nullptr;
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
