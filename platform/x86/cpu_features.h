// What the processor offers beyond the x86-64 baseline, asked of cpuid.
#pragma once

#include <cpuid.h>

namespace platform {

// AVX2 needs the processor's support and the OS saving the registers.
inline bool avx2Usable() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
    unsigned low, high;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    if ((low & 6) != 6) return false;  // SSE and AVX state
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX2) != 0;
}

// SSSE3, and the SSE2 below it: the XMM registers, which every system the
// programs run on saves.
inline bool ssse3Usable() {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3) != 0 && (d & bit_SSE2) != 0;
}

}  // namespace platform
