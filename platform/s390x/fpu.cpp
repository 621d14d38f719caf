// resetFpu on 64-bit IBM Z: the floating-point control register with the
// invalid-operation, division-by-zero and overflow masks set, so that these
// three trap (a data exception, SIGFPE) while underflow and inexact results
// do not, as on x86; its flags and data-exception code cleared; binary
// rounding to nearest.
#include <cstdint>

#include "runtime/runtime.h"

void resetFpu() {
    constexpr std::uint32_t invalidMask = 0x80000000u;
    constexpr std::uint32_t divideMask = 0x40000000u;
    constexpr std::uint32_t overflowMask = 0x20000000u;
    std::uint64_t control = invalidMask | divideMask | overflowMask;
    asm volatile("sfpc %0" : : "d"(control) : "memory");
}
