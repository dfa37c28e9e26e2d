#pragma once
// The token reader of the expression evaluator. It walks the expression text
// by a 1-based position; the text ends with the end mark (code 1), and any
// position beyond the text reads as the end mark too, so the reader never
// leaves the text.

#include <cstdint>
#include <string>
#include <string_view>

namespace mathparse {

inline constexpr char kEndMark = '\x01';

enum class TTokenKind : uint8_t {
    Name,       // letters, digits, "_" and Cyrillic letters; A-Z lower-cased
    Integer,    // decimal digits
    Real,       // a decimal numeral with a point or an exponent
    Hex,        // hexadecimal digits, without the "$" or "0x"
    Delimiter,  // % ( ) , [ ]
    Operator,   // * + - / ^
    End,        // the end mark
    Invalid,    // anything else
};

struct TToken {
    TTokenKind Kind = TTokenKind::Invalid;
    std::string Text;
};

class TMathScanner {
public:
    // Starts over at position 1 of `text`, which must outlive the scan.
    void Reset(std::string_view text);
    // Reads the next token; Token() holds it afterwards.
    void Next();

    const TToken& Token() const { return token_; }
    // 1-based index of the next character to read.
    int32_t Position() const { return pos_; }

    bool IsDelimiter(char c) const { return Is(TTokenKind::Delimiter, c); }
    bool IsOperator(char c) const { return Is(TTokenKind::Operator, c); }
    bool IsName(std::string_view name) const { return token_.Kind == TTokenKind::Name && token_.Text == name; }

private:
    bool Is(TTokenKind kind, char c) const {
        return token_.Kind == kind && token_.Text.size() == 1 && token_.Text[0] == c;
    }
    char At(int32_t pos) const;
    char Here() const { return At(pos_); }
    void Take() { token_.Text.push_back(At(pos_++)); }
    void SkipBlanks();
    void TakeDigits();
    void ScanHex();
    void ScanDecimal();
    void ScanExponent();
    void ScanOperator();
    void ScanName();

    std::string_view text_;
    int32_t pos_ = 1;
    TToken token_;
};

}  // namespace mathparse
