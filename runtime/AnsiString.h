#pragma once
// The byte string carried by String values: Windows-1251 text, immutable,
// shared by reference count. Copying a value that holds one shares the bytes;
// only building a new text allocates. The count is not atomic: values live on
// the GUI thread.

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
    AnsiString(const AnsiString& other) : rep_(other.rep_) { if (rep_) ++rep_->refs; }
    AnsiString(AnsiString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    ~AnsiString() { Release(); }

    AnsiString& operator=(const AnsiString& other) {
        if (other.rep_) ++other.rep_->refs;
        Release();
        rep_ = other.rep_;
        return *this;
    }
    AnsiString& operator=(AnsiString&& other) noexcept {
        if (this != &other) { Release(); rep_ = std::exchange(other.rep_, nullptr); }
        return *this;
    }

    std::string_view View() const { return rep_ ? std::string_view(rep_->bytes, rep_->size) : std::string_view(); }
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    const char* Data() const { return rep_ ? rep_->bytes : ""; }
    std::size_t Size() const { return rep_ ? rep_->size : 0; }
    bool Empty() const { return Size() == 0; }
    char operator[](std::size_t i) const { return rep_->bytes[i]; }
    // Whether two strings share one buffer (for tests of the sharing rule).
    bool SharesWith(const AnsiString& other) const { return rep_ && rep_ == other.rep_; }

    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.View() == b.View(); }
    friend bool operator==(const AnsiString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.View() == std::string_view(b); }
    friend std::ostream& operator<<(std::ostream& out, const AnsiString& s) { return out << s.View(); }

private:
    struct Rep {
        uint32_t refs;
        uint32_t size;
        char bytes[1];
    };

    void Assign(std::string_view text) {
        if (text.empty()) return;
        void* mem = ::operator new(sizeof(Rep) + text.size());
        rep_ = static_cast<Rep*>(mem);
        rep_->refs = 1;
        rep_->size = static_cast<uint32_t>(text.size());
        std::memcpy(rep_->bytes, text.data(), text.size());
        rep_->bytes[text.size()] = '\0';
    }
    void Release() {
        if (rep_ && --rep_->refs == 0) ::operator delete(rep_);
        rep_ = nullptr;
    }

    Rep* rep_ = nullptr;
};
