// A length byte followed by up to 255 bytes, in fixed 256-byte storage.
#pragma once

#include <cstdint>

struct ShortText {
    std::uint8_t length;
    std::uint8_t chars[255];
};
static_assert(sizeof(ShortText) == 256);

// Builds a ShortText from a literal at compile time.
template <unsigned N>
constexpr ShortText shortText(const char (&literal)[N]) {
    static_assert(N - 1 <= 255);
    ShortText text{};
    text.length = static_cast<std::uint8_t>(N - 1);
    for (unsigned i = 0; i + 1 < N; ++i) text.chars[i] = static_cast<std::uint8_t>(literal[i]);
    return text;
}

// Decimal digits of value, most significant first, at most capacity of them:
// a value with more digits keeps its leading ones.
ShortText toDecimal(std::uint32_t value, std::uint8_t capacity);
// Exactly eight upper-case hexadecimal digits, with leading zeros.
ShortText toHex8(std::uint32_t value);
// first followed by as much of second as fits within limit bytes.
ShortText concatText(const ShortText& first, const ShortText& second, std::uint8_t limit);
