// The result of a call that can fail: the value or the reason, never both.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/os/Result.h"

using platform::Failure;
using platform::Result;

namespace {

Result<int> Half(int n) {
    // The wrapper Failure picks the error side, so a plain return is read as the value.
    if (n % 2 != 0) return Failure{std::to_string(n) + " is odd"};
    return n / 2;
}

Result<void, int> Refused(bool refuse) {
    if (refuse) return Failure{EACCES};
    // With no value to carry, empty braces mean success.
    return {};
}

// A move-only value, as the capture sources are handed out.
Result<std::unique_ptr<int>> Made(bool make) {
    if (!make) return Failure{"nothing made"};
    auto made = std::make_unique<int>(7);
    // The pointer is moved in, as a unique_ptr cannot be copied.
    return Result<std::unique_ptr<int>>(std::move(made));
}

}  // namespace

TEST(Result, HoldsTheValueOrTheReasonOfItsFailure) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.Error(), "") << "a result that succeeded has no reason";
    EXPECT_TRUE(half == 4);
    EXPECT_FALSE(half == 5);

    const Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_FALSE(odd.Ok());
    EXPECT_EQ(odd.Error(), "7 is odd");
    EXPECT_FALSE(odd == 0) << "a failure equals no value";
}

TEST(Result, AValueThatIsAStringIsNotTakenForAReason) {
    // Value and reason are both strings here, so the type alone cannot tell them apart: a bare
    // string is the value, and a reason has to come wrapped in Failure.
    const Result<std::string> value = std::string("text");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "text");
    const Result<std::string> failed = Failure{"why"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "why");
}

TEST(Result, VoidResultsAndSystemErrorNumbers) {
    const Result<void, int> done = Refused(false);
    EXPECT_TRUE(done);
    // A success reads as error 0, which no errno constant uses, so the number can be tested too.
    EXPECT_EQ(done.Error(), 0);
    const Result<void, int> refused = Refused(true);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Error(), EACCES);
}

TEST(Result, MoveOnlyValuesAreHandedOn) {
    Result<std::unique_ptr<int>> made = Made(true);
    ASSERT_TRUE(made);
    // Dereferencing gives access to the held pointer itself, so the move takes ownership out of
    // the result without a copy.
    std::unique_ptr<int> taken = std::move(*made);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
    EXPECT_EQ(Made(false).Error(), "nothing made");
}

TEST(Result, ValueOrAndEqualityOfTwoResults) {
    using Read = Result<std::string, int>;
    const Read text = std::string("bytes");
    const Read missing = Failure{ENOENT};
    EXPECT_EQ(text.value_or("none"), "bytes");
    EXPECT_EQ(missing.value_or("none"), "none");

    EXPECT_TRUE(text == Read(std::string("bytes")));
    EXPECT_FALSE(text == Read(std::string("other")));
    // Two failures compare by their reasons: ENOENT equals ENOENT but not EACCES.
    EXPECT_TRUE(missing == Read(Failure{ENOENT}));
    EXPECT_FALSE(missing == Read(Failure{EACCES})) << "different reasons";
    EXPECT_FALSE(missing == Read(std::string())) << "a failure equals no value, not even an empty one";
    EXPECT_TRUE(text == "bytes") << "a text compares with the value";
}
