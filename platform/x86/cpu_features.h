// What the processor offers beyond the baseline the programs are built for,
// asked of cpuid (and of xgetbv, for the registers that the operating
// system must save), and the flag that remembers an answer.
#pragma once

#include <cpuid.h>

#include <cstdint>

namespace platform::x86 {

// The state components that the operating system saves, as XCR0 has them.
inline unsigned savedStates() {
    unsigned low, high;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return low;
}

// SSE as the processor has it; whether the operating system lets it run is
// the probe's question (runtime/processor_probe.h).
inline bool sseInProcessor() {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE) != 0;
}

// Whether the start-up probe found SSE not usable
// (runtime/processor_probe.h): a processor without SSE, or a system that
// refuses its instructions (one that does not save the XMM registers
// leaves them so). The probe sets it before any look-up runs.
inline bool sseUnusable = false;

// SSSE3, and the SSE2 below it: the XMM registers, which the processor's
// answer alone does not show the system saving (the forms with AVX ask
// XCR0 for that), so the probe's answer counts too.
inline bool ssse3Usable() {
    if (sseUnusable) return false;
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3) != 0 && (d & bit_SSE2) != 0;
}

// AVX (the VEX encoding, here of 16-byte operations) needs the processor's
// support and the OS saving the registers.
inline bool avxUsable() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
    return (savedStates() & 6) == 6;  // SSE and AVX state
}

// AVX2 needs the processor's support and the OS saving the registers.
inline bool avx2Usable() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
    if ((savedStates() & 6) != 6) return false;  // SSE and AVX state
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX2) != 0;
}

// AVX-512 F, BW and VBMI, and the OS saving the mask and 512-bit registers.
inline bool avx512VbmiUsable() {
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0) return false;
    if ((savedStates() & 0xE6) != 0xE6) return false;  // SSE, AVX, opmask, ZMM_Hi256, Hi16_ZMM
    if (__get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_AVX512F) != 0 && (b & bit_AVX512BW) != 0 && (c & bit_AVX512VBMI) != 0;
}

// A feature that a fast path takes where it is usable: asked of the
// processor at the first use, then remembered, so that the path pays one
// compare. The tests turn it off and on again with allow.
template <bool (*ask)()>
struct Feature {
    enum class State : std::uint8_t { unknown, no, yes };
    State state = State::unknown;

    bool usable() {
        if (state == State::unknown) state = ask() ? State::yes : State::no;
        return state == State::yes;
    }
    // Gives whether the feature is taken from now on.
    bool allow(bool allowed) {
        state = allowed && ask() ? State::yes : State::no;
        return state == State::yes;
    }
};

}  // namespace platform::x86
