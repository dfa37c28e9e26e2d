#include "runtime/MathScanner.h"

namespace mathparse {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Latin letters, "_" and the Windows-1251 letters (codes 192 to 255).
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 192;
}

bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

bool IsSign(char c) { return c == '+' || c == '-'; }

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

void TMathScanner::Reset(std::string_view text) {
    text_ = text;
    pos_ = 1;
    token_.Kind = TTokenKind::Invalid;
    token_.Text.clear();
}

char TMathScanner::At(int32_t pos) const {
    if (pos < 1 || static_cast<std::size_t>(pos) > text_.size()) return kEndMark;
    return text_[static_cast<std::size_t>(pos - 1)];
}

// Only tab and space are blanks; a line break is an invalid token.
void TMathScanner::SkipBlanks() {
    while (Here() == '\t' || Here() == ' ') ++pos_;
}

void TMathScanner::TakeDigits() {
    while (IsDigit(Here())) Take();
}

void TMathScanner::Next() {
    token_.Text.clear();
    token_.Kind = TTokenKind::Invalid;
    SkipBlanks();
    const char c = Here();
    if (c == kEndMark) {
        token_.Kind = TTokenKind::End;  // the position stays on the mark
    } else if (c == '$' || (c == '0' && At(pos_ + 1) == 'x')) {
        ScanHex();
    } else if (IsDigit(c) || c == '.') {
        ScanDecimal();
    } else if (OneOf(c, "%(),[]")) {
        Take();
        token_.Kind = TTokenKind::Delimiter;
    } else if (OneOf(c, "*+-/^")) {
        ScanOperator();
    } else if (IsNameStart(c)) {
        ScanName();
    }
    // Anything else: an invalid token, and the position does not move.
}

// "$FF" or "0xFF"; an upper-case X does not make a prefix.
void TMathScanner::ScanHex() {
    pos_ += Here() == '$' ? 1 : 2;
    while (IsHexDigit(Here())) Take();
    token_.Kind = token_.Text.empty() ? TTokenKind::Invalid : TTokenKind::Hex;
}

void TMathScanner::ScanDecimal() {
    TakeDigits();
    token_.Kind = TTokenKind::Integer;
    if (Here() == '.') {
        Take();
        TakeDigits();
        if (token_.Text == ".") {
            token_.Kind = TTokenKind::Invalid;
            token_.Text.clear();
            return;
        }
        token_.Kind = TTokenKind::Real;
    }
    SkipBlanks();
    if (Here() == 'E' || Here() == 'e') ScanExponent();
}

// Blanks may stand around the "E" and the exponent's sign: "2 e 5" is 2e5,
// while a numeral followed by a name beginning with "e" is invalid.
void TMathScanner::ScanExponent() {
    Take();
    SkipBlanks();
    if (IsSign(Here())) Take();
    SkipBlanks();
    if (!IsDigit(Here())) {
        token_.Kind = TTokenKind::Invalid;
        token_.Text.clear();
        return;
    }
    TakeDigits();
    token_.Kind = TTokenKind::Real;
}

// An operator followed by a sign is invalid: 2*-3 and 2--3 are refused,
// 2*(-3) is not.
void TMathScanner::ScanOperator() {
    Take();
    SkipBlanks();
    if (IsSign(Here())) {
        token_.Text.clear();
        return;
    }
    token_.Kind = TTokenKind::Operator;
}

void TMathScanner::ScanName() {
    while (IsNameChar(Here())) Take();
    for (char& c : token_.Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    token_.Kind = TTokenKind::Name;
}

}  // namespace mathparse
