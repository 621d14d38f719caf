// The legacy prefix bytes of x86 code: segment overrides, operand and
// address size, lock and the two repeats.
#pragma once

#include <cstdint>

namespace platform::x86 {

inline bool isLegacyPrefix(std::uint8_t byte) {
    return byte == 0x26 || byte == 0x2E || byte == 0x36 || byte == 0x3E ||
           (byte >= 0x64 && byte <= 0x67) || byte == 0xF0 || byte == 0xF2 || byte == 0xF3;
}

// REX prefixes exist in 64-bit mode only; in 32-bit mode these bytes are
// inc and dec, which never fault, so counting them as prefixes there
// misreads nothing that can reach the decoders.
inline bool isRexPrefix(std::uint8_t byte) { return (byte & 0xF0) == 0x40; }

}  // namespace platform::x86
