// Building texts: decimal and hexadecimal digits, joining under a limit.
#include <gtest/gtest.h>

#include <string>

#include "streams/short_text.h"

namespace {

// Takes the length from the text's own count and not from a terminator, so stray characters after
// a wrong length would show.
std::string str(const ShortText& text) {
    return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

}  // namespace

TEST(ShortText, DecimalDigitsKeepTheLeadingOnesWithinTheCapacity) {
    // A short capacity drops digits from the right: 4294967295 at 3 gives "429". 12345 at 5 just
    // fits, and a capacity of 0 gives an empty text.
    const std::tuple<std::uint32_t, std::uint8_t, const char*> cases[] = {
        {0, 255, "0"},          {7, 255, "7"},       {10, 255, "10"},
        {101, 255, "101"},      {65535, 255, "65535"}, {4294967295u, 255, "4294967295"},
        {4294967295u, 3, "429"}, {12345, 5, "12345"}, {12345, 0, ""},
    };
    // The capacity is a byte, which would print as a character without the int.
    for (auto [value, capacity, expected] : cases)
        EXPECT_EQ(str(toDecimal(value, capacity)), expected) << value << " at " << int(capacity);
}

TEST(ShortText, HexIsAlwaysEightUpperCaseDigits) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00000000"}, {0xFFFFFFFF, "FFFFFFFF"}, {0x12C0, "000012C0"}, {0xABCDEF01, "ABCDEF01"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(str(toHex8(value)), expected);
}

TEST(ShortText, JoiningCutsTheSecondTextAtTheLimit) {
    ShortText first = shortText("  $");
    ShortText second = shortText("0000ABCD");
    // The limit counts both texts together: 3 + 8 = 11 fits in 255, a limit of 5 leaves 2 places
    // for the second text, and 3 leaves none.
    EXPECT_EQ(str(concatText(first, second, 255)), "  $0000ABCD");
    EXPECT_EQ(str(concatText(first, second, 5)), "  $00");
    EXPECT_EQ(str(concatText(first, second, 3)), "  $");
    EXPECT_EQ(str(concatText(shortText(""), shortText(""), 255)), "");
}

TEST(ShortText, AFirstTextOverTheLimitIsCutToIt) {
    ShortText first = shortText("abcdefgh");
    // Here the places left for the second text come to 5 - 8 = -3, which must count as none.
    EXPECT_EQ(str(concatText(first, shortText("xyz"), 5)), "abcde");
    EXPECT_EQ(str(concatText(first, shortText("xyz"), 0)), "");
}
