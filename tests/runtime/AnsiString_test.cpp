// The shared byte string: copies share, one-byte texts are program-wide
// constants that no copy or release can free or change.
#include "runtime/AnsiString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AnsiString, AnsiString_EveryOneByteTextIsOneConstantHoldingItsByteAndANul) {
    for (int i = 0; i < 256; ++i) {
        const char byte = static_cast<char>(i);
        // The length is passed explicitly so that the zero byte makes a text of size 1, not an
        // empty one.
        const AnsiString alone(std::string_view(&byte, 1));
        const std::string longer = std::string("ab") + byte;
        // Taken from the end of a longer string, so its byte lies at another address and sharing
        // can't come from a common source pointer.
        const AnsiString cut(std::string_view(longer).substr(2));
        ASSERT_EQ(alone.Size(), 1u) << i;
        EXPECT_EQ(alone[0], byte) << i;
        EXPECT_EQ(alone.Data()[1], '\0') << i;
        EXPECT_TRUE(alone.SharesWith(cut)) << i;
        EXPECT_EQ(alone, cut) << i;
    }
}

TEST(AnsiString, AnsiString_OneByteTextsSurviveAnyNumberOfCopiesAndReleases) {
    {
        std::vector<AnsiString> copies(1000, AnsiString("q"));
        // Moving out, popping, overwriting the front and leaving the block each drop or replace a
        // handle, so the checks after the block would catch a constant that was freed or changed.
        AnsiString moved = std::move(copies.back());
        copies.pop_back();
        copies.front() = AnsiString("long text");
        copies.front() = moved;
    }
    const AnsiString again("q");
    EXPECT_EQ(again, "q");
    EXPECT_EQ(again.Data()[0], 'q');
    EXPECT_EQ(again.Data()[1], '\0');
}

TEST(AnsiString, AnsiString_LongerTextsShareOnlyThroughCopies) {
    const AnsiString a("pattern");
    const AnsiString b("pattern");
    AnsiString c = a;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.SharesWith(b));
    EXPECT_TRUE(a.SharesWith(c));
    c = AnsiString("x");
    EXPECT_EQ(a, "pattern") << "the shared bytes stay";
    // Two empty texts don't count as sharing, even with each other.
    EXPECT_FALSE(AnsiString().SharesWith(AnsiString()));
}

}  // namespace
