// Building texts without a stream: decimal and hexadecimal digits, joining.
#include <cstring>

#include "streams/short_text.h"

ShortText toDecimal(std::uint32_t value, std::uint8_t capacity) {
    std::uint8_t reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<std::uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    ShortText text;
    int kept = count < capacity ? count : capacity;
    text.length = static_cast<std::uint8_t>(kept);
    for (int i = 0; i < kept; ++i) text.chars[i] = reversed[count - 1 - i];
    return text;
}

ShortText toHex8(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    ShortText text;
    text.length = 8;
    for (int position = 8; position >= 1; --position) {
        text.chars[position - 1] = static_cast<std::uint8_t>(digits[value & 0xF]);
        value >>= 4;
    }
    return text;
}

ShortText concatText(const ShortText& first, const ShortText& second, std::uint8_t limit) {
    int firstLength = first.length;
    int secondLength = second.length;
    // A first text already over the limit is cut to it, rather than giving
    // the second a negative length.
    if (firstLength > limit) firstLength = limit;
    if (firstLength + secondLength > limit) secondLength = limit - firstLength;
    ShortText text;
    text.length = static_cast<std::uint8_t>(firstLength + secondLength);
    std::memcpy(text.chars, first.chars, static_cast<std::size_t>(firstLength));
    std::memcpy(text.chars + firstLength, second.chars, static_cast<std::size_t>(secondLength));
    return text;
}
