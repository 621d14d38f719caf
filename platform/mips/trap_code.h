// The code that a MIPS trap instruction carries for the kernel to read: a
// conditional trap (tge, tgeu, tlt, tltu, teq, tne) has ten bits of it, a
// break twenty.
#pragma once

#include <cstdint>

namespace platform::mips {

constexpr long notATrap = -1;
// The codes of the compiler's guards, which the Linux kernel answers with
// SIGFPE: an integer overflow (FPE_INTOVF) and a division by zero
// (FPE_INTDIV).
constexpr long overflowCheck = 6;
constexpr long divisionCheck = 7;

// The code of a conditional trap or a break, or notATrap.
constexpr long trapCode(std::uint32_t word) {
    if (word >> 26 != 0) return notATrap;  // not in the SPECIAL space
    unsigned function = word & 0x3F;
    if (function >= 0x30 && function <= 0x36 && function != 0x35) return (word >> 6) & 0x3FF;
    if (function != 0x0D) return notATrap;
    // break: assemblers put a small code in the upper ten of its twenty
    // bits; the kernel reads it either way, and so does this.
    unsigned code = (word >> 6) & 0xFFFFF;
    if (code >= 1u << 10) code = (code & 0x3FF) << 10 | code >> 10;
    return code;
}

}  // namespace platform::mips
