/*
 * Checks how the scanner splits an expression into tokens and where it leaves its position. The
 * table cases go through a helper that appends the end mark, resets a scanner and calls Next until
 * End or Invalid, flattening the tokens into one string to compare. The last two tests drive the
 * scanner by hand, because that string doesn't show the position.
 */
#include "runtime/MathScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Cp1251.h"

using mathparse::TMathScanner;
using mathparse::TTokenKind;

namespace {

const char* KindName(TTokenKind kind) {
    switch (kind) {
    case TTokenKind::Name: return "name";
    case TTokenKind::Integer: return "int";
    case TTokenKind::Real: return "real";
    case TTokenKind::Hex: return "hex";
    case TTokenKind::Delimiter: return "delim";
    case TTokenKind::Operator: return "op";
    case TTokenKind::End: return "end";
    case TTokenKind::Invalid: return "invalid";
    }
    return "?";
}

// The tokens of a text up to the end or the first invalid one, as
// "kind:text" separated by spaces.
std::string Tokens(std::string_view text) {
    std::string marked(text);
    marked += mathparse::kEndMark;
    TMathScanner scanner;
    scanner.Reset(marked);
    std::string out;
    for (;;) {
        scanner.Next();
        const auto& t = scanner.Token();
        if (!out.empty()) out += ' ';
        out += KindName(t.Kind);
        // A token without text prints its kind alone, so a bare "invalid" also shows that a failed
        // token such as "2 ex" leaves no text behind.
        if (!t.Text.empty()) out += ':' + t.Text;
        // Invalid must stop the loop too: the position stays on the bad character, so further
        // calls would not get past it.
        if (t.Kind == TTokenKind::End || t.Kind == TTokenKind::Invalid) return out;
    }
}

struct ScanCase {
    std::string text;
    std::string tokens;
};

class ScannerTable : public ::testing::TestWithParam<ScanCase> {};

}  // namespace

TEST_P(ScannerTable, MathScanner_SplitsTextsIntoTokens) {
    EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens) << GetParam().text;
}

// Blanks inside an exponent are dropped ("2 e 5" gives 2e5), and an uppercase 0X is no hex prefix:
// it splits into 0 and a name. "* -" yields no "op:*" first, so the first operator itself is
// refused. Explicit lengths keep the zero byte in the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScannerTable,
    ::testing::Values(ScanCase{"12+3.5", "int:12 op:+ real:3.5 end"}, ScanCase{"2 e 5", "real:2e5 end"},
                      ScanCase{"1.5E -\t3", "real:1.5E-3 end"}, ScanCase{"2 ex", "invalid"},
                      ScanCase{"5. .5", "real:5. real:.5 end"}, ScanCase{". 5", "invalid"},
                      ScanCase{"$1aG", "hex:1a name:g end"}, ScanCase{"0x1F 0X1F", "hex:1F int:0 name:x1f end"},
                      ScanCase{"$ 1", "invalid"},
                      ScanCase{"%(),[]", "delim:% delim:( delim:) delim:, delim:[ delim:] end"},
                      ScanCase{"* / ^", "op:* op:/ op:^ end"}, ScanCase{"* -", "invalid"}, ScanCase{"- +", "invalid"},
                      ScanCase{"ABC_d9 Div", "name:abc_d9 name:div end"},
                      ScanCase{std::string("ПиX"_cp), std::string("name:Пиx"_cp) + " end"},
                      ScanCase{"\t 7 \t", "int:7 end"}, ScanCase{"1\n", "int:1 invalid"}, ScanCase{"#", "invalid"},
                      ScanCase{std::string("\xA8", 1), "invalid"}, ScanCase{std::string("1\0", 2), "int:1 invalid"},
                      ScanCase{"\x01 7", "end"}));

TEST(MathScanner, MathScanner_InvalidCharacterAndEndDoNotMoveThePosition) {
    const std::string text = std::string("1#") + mathparse::kEndMark;
    TMathScanner scanner;
    scanner.Reset(text);
    scanner.Next();
    // Positions count from 1, so after "1" the scanner stands at 2, on the "#".
    EXPECT_EQ(scanner.Position(), 2);
    scanner.Next();
    EXPECT_EQ(scanner.Token().Kind, TTokenKind::Invalid);
    EXPECT_EQ(scanner.Position(), 2);
    // Leaves the end mark alone; the second Next shows that End repeats without moving.
    scanner.Reset(std::string_view(text).substr(2));
    scanner.Next();
    scanner.Next();
    EXPECT_EQ(scanner.Token().Kind, TTokenKind::End);
    EXPECT_EQ(scanner.Position(), 1);
}

TEST(MathScanner, MathScanner_TextWithoutEndMarkEndsAtItsLastCharacter) {
    TMathScanner scanner;
    scanner.Reset("42");
    scanner.Next();
    EXPECT_EQ(scanner.Token().Text, "42");
    scanner.Next();
    EXPECT_EQ(scanner.Token().Kind, TTokenKind::End);
    EXPECT_EQ(scanner.Position(), 3);
}
