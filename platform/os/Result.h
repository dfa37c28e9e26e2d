#pragma once
// What a call that can fail returns: its value, or the reason it failed.
// The reason is a text for the user (the default), or a system error
// number where the caller words the message itself. A call with a third
// outcome besides done and failed (nothing there yet, say) returns an enum
// of its outcomes inside the Result.
//
//     Result<Header> ParseHeader(std::span<const uint8_t> bytes);
//     if (const auto header = ParseHeader(bytes); !header) Report(header.Error());
//     return Failure{"not a picture"};   // fails a Result<T>
//     return {};                          // a Result<void> that succeeded
//
// Error() of a Result that succeeded is an empty reason. As with
// std::expected, value_or gives the value or a stand-in, and two results are
// equal when both hold equal values or both equal reasons.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// The reason of a failure on its way into a Result.
template <class E>
struct Failure {
    E reason;
};
template <class E>
Failure(E) -> Failure<E>;

template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    template <class U = T>
    requires std::convertible_to<U&&, T> Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <class F>
    requires std::convertible_to<F&&, E> Result(Failure<F> failure)
        : state_(std::in_place_index<1>, std::move(failure.reason)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    T& Value() & { return std::get<0>(state_); }
    const T& Value() const& { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const E& Error() const {
        static const E kNone{};
        return Ok() ? kNone : std::get<1>(state_);
    }

    template <class U>
    T value_or(U&& otherwise) const& {
        return Ok() ? Value() : T(std::forward<U>(otherwise));
    }

    // Succeeded, with that value.
    friend bool operator==(const Result& result, const T& value) { return result.Ok() && result.Value() == value; }
    // (A template, so a text or a number is never turned into a Result to
    // compare: it compares with the value above.)
    template <std::same_as<Result> R>
    friend bool operator==(const Result& a, const R& b) {
        return a.state_ == b.state_;
    }

private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::convertible_to<F&&, E> Result(Failure<F> failure)
        : failed_(true), error_(std::move(failure.reason)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const E& Error() const { return error_; }

private:
    bool failed_ = false;
    E error_{};
};

}  // namespace platform
