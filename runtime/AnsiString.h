#pragma once
// The byte string carried by String values: Windows-1251 text, immutable,
// shared by reference count. Copying a value that holds one shares the bytes;
// only building a new text allocates, except that a one-byte text is one of
// 256 constant strings shared by the whole program. The count is not atomic: values live on
// the GUI thread; the constant strings are never counted, so any thread may
// share them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(std::string_view text) { Assign(text); }
    AnsiString(const char* text) { Assign(std::string_view(text)); }
    AnsiString(const std::string& text) { Assign(text); }
    AnsiString(const AnsiString& other) : rep_(other.rep_) { Retain(rep_); }
    AnsiString(AnsiString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    ~AnsiString() { Release(); }

    // The new text is in place before the old one is let go.
    AnsiString& operator=(const AnsiString& other) {
        Rep* const old = rep_;
        Retain(other.rep_);
        rep_ = other.rep_;
        Drop(old);
        return *this;
    }
    AnsiString& operator=(AnsiString&& other) noexcept {
        if (this != &other) {
            Rep* const old = rep_;
            rep_ = std::exchange(other.rep_, nullptr);
            Drop(old);
        }
        return *this;
    }

    std::string_view View() const { return rep_ ? std::string_view(Bytes(rep_), rep_->size) : std::string_view(); }
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    const char* Data() const { return rep_ ? Bytes(rep_) : ""; }
    std::size_t Size() const { return rep_ ? rep_->size : 0; }
    bool Empty() const { return Size() == 0; }
    char operator[](std::size_t i) const { return Bytes(rep_)[i]; }
    // Whether two strings share one buffer (for tests of the sharing rule).
    bool SharesWith(const AnsiString& other) const { return rep_ && rep_ == other.rep_; }

    // Equal bytes. A shared buffer is equal at once; texts of at most one
    // byte are always shared ones (none, or a constant text), so different
    // buffers of those lengths differ without a look at the bytes.
    friend bool operator==(const AnsiString& a, const AnsiString& b) {
        if (a.rep_ == b.rep_) return true;
        const std::size_t size = a.Size();
        return size > 1 && size == b.Size() && std::memcmp(Bytes(a.rep_), Bytes(b.rep_), size) == 0;
    }
    friend bool operator==(const AnsiString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.View() == std::string_view(b); }
    friend std::ostream& operator<<(std::ostream& out, const AnsiString& s) { return out << s.View(); }

private:
    // A heap text counts its holders (at least 1 while it lives); a constant
    // one-byte text has the count 0 and is never counted or freed.
    struct Rep {
        uint32_t refs;
        uint32_t size;
        char bytes[2];  // a one-byte text and its NUL; a heap text runs on
    };
    struct OneByteTable {
        Rep reps[256];
        constexpr OneByteTable() : reps() {
            for (int i = 0; i < 256; ++i) reps[i] = Rep{0, 1, {static_cast<char>(i), 0}};
        }
    };
    static OneByteTable oneByteTable_;
    // The table's first entry. Defined out of line, so that the compiler does
    // not take a constant text for an object that Release might free.
    static Rep* const oneByte_;

    // The text of a rep, reached from its start: a heap text is longer than
    // the declared array.
    static char* Bytes(Rep* rep) { return reinterpret_cast<char*>(rep) + offsetof(Rep, bytes); }
    static void Retain(Rep* rep) {
        if (rep && rep->refs) ++rep->refs;
    }

    void Assign(std::string_view text) {
        if (text.empty()) return;
        if (text.size() == 1) {
            rep_ = oneByte_ + static_cast<unsigned char>(text[0]);
            return;
        }
        void* mem = ::operator new(sizeof(Rep) + text.size());
        rep_ = static_cast<Rep*>(mem);
        rep_->refs = 1;
        rep_->size = static_cast<uint32_t>(text.size());
        std::memcpy(Bytes(rep_), text.data(), text.size());
        Bytes(rep_)[text.size()] = '\0';
    }
    void Release() {
        Drop(rep_);
        rep_ = nullptr;
    }
    static void Drop(Rep* rep) {
        if (rep && rep->refs && --rep->refs == 0) Free(rep);
    }
    // Out of line, so the optimiser does not suspect a constant text here.
    static void Free(Rep* rep);

    Rep* rep_ = nullptr;
};
