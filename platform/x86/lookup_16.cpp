// 16 bytes at a time through byte shuffles of the table's rows, with SSSE3
// only: the first processors with it (Intel's Core 2, AMD's Bobcat) lack
// the blend of SSE4.1, so the rows are combined by exclusive or.
//
// A byte's change (table[b] ^ b) is picked from row n of its half, n its
// bits 4 to 6. Shuffle r of a half takes its entries by the low four bits,
// and gives zero for any byte whose index has bit 7 set; its index is the
// byte (in that half's position) plus 0x70 - 16 r with unsigned
// saturation, which leaves bit 7 clear just for the bytes of that half
// with n <= r. So shuffles r = n..7 give a byte, and row r holds the
// change of row r exclusive-or that of row r + 1: together they give the
// change of row n. A half that changes only a few bytes takes one compare
// and a mask for each instead.
#include "platform/x86/lookup_16.h"

#include <immintrin.h>

#include <cstring>

#include "platform/vector_lookup.h"
#include "platform/x86/cpu_features.h"

namespace {

platform::x86::Feature<platform::x86::ssse3Usable> narrow;
// The same shuffles in the VEX encoding, where the processor has AVX: its
// three operands spare the copy of a row before every shuffle, which the
// two-operand pshufb overwrites. Still 16-byte registers, so nothing that
// the Windows stack's alignment cannot hold.
platform::x86::Feature<platform::x86::avxUsable> vexForm;

constexpr int mostSingles = 4;
using vector_lookup::wholeRun;
// How the table is applied, made once per table (its routines in
// routines, vector_lookup.h).
struct alignas(16) NarrowPlan {
    std::uint8_t rows[2][8][16];
    std::uint8_t singleFrom[2 * mostSingles][16];
    std::uint8_t singleChange[2 * mostSingles][16];
    std::uint8_t highBits[16];  // 0x80 in every byte
    std::uint8_t rowStep[16];   // 0x10 in every byte
    int singles;
};
NarrowPlan plan;
vector_lookup::Plan routines;  // runs of 16 bytes or more

__attribute__((target("ssse3"), always_inline)) inline __m128i planned(const std::uint8_t (&bytes)[16]) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The change of each byte of a half; at is the bytes with that half moved
// to 0 to 127 (the other half then lies at 128 to 255 and gets zero).
__attribute__((target("ssse3"), always_inline)) inline __m128i changeInHalf(int half, __m128i at) {
    __m128i index = at;
    __m128i change = _mm_shuffle_epi8(planned(plan.rows[half][7]), index);
    for (int r = 6; r >= 0; --r) {
        // The index of row r from that of row r + 1: saturation adds up.
        // The step is read from the plan where it is used, as an operand:
        // a register fewer to hold (and, on x64, to save and restore).
        const NarrowPlan* at = &plan;
        asm("" : "+r"(at));
        index = _mm_adds_epu8(index, planned(at->rowStep));
        change = _mm_xor_si128(change, _mm_shuffle_epi8(planned(plan.rows[half][r]), index));
        // Kept one chain: spread into a tree, the exclusive ors would need
        // more registers than there are, and the rows would be spilled.
        asm("" : "+x"(change));
    }
    return change;
}

// 16 bytes; gives the places where the stop byte is.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("ssse3"), always_inline)) inline __m128i lookupVector(std::uint8_t* __restrict destination,
                                                                           const std::uint8_t* source,
                                                                           __m128i stop) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    __m128i change = _mm_setzero_si128();
    if (denseLow) change = changeInHalf(0, in);
    if (denseHigh) {
        const NarrowPlan* at = &plan;
        asm("" : "+r"(at));
        change = _mm_xor_si128(change, changeInHalf(1, _mm_xor_si128(in, planned(at->highBits))));
    }
    for (int i = 0; i < singles; ++i)
        change = _mm_xor_si128(change, _mm_and_si128(_mm_cmpeq_epi8(in, planned(plan.singleFrom[i])),
                                                     planned(plan.singleChange[i])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_xor_si128(in, change));
    return _mm_cmpeq_epi8(in, stop);
}

// The count of a run whose vectors found the stop byte at stops (or not).
// The compares come first: nearly every run has no stop byte in it.
__attribute__((target("ssse3"), always_inline)) inline std::int32_t runLength(__m128i stops,
                                                                             const std::uint8_t* source,
                                                                             std::int32_t count, int stop) {
    if (_mm_movemask_epi8(stops) == 0 || stop < 0) return count;
    return stopAt(source, count, stop);
}

// Runs of 16 bytes or more other than a whole buffer, the last vector
// overlapping the one before, as the AVX2 look-up of lookup_avx2.cpp does.
// Inlined into the routines below, and encoded as each of them is built.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("ssse3"), always_inline)) inline std::int32_t lookupRun(std::uint8_t* __restrict destination,
                                                                             const std::uint8_t* __restrict source,
                                                                             std::int32_t count, int stop) {
    const __m128i stopByte = _mm_set1_epi8(static_cast<char>(stop));
    __m128i stops = _mm_setzero_si128();
    std::int32_t i = 0;
    for (; i + 16 <= count; i += 16)
        stops = _mm_or_si128(stops, lookupVector<denseLow, denseHigh, singles>(destination + i, source + i, stopByte));
    if (i < count)
        stops = _mm_or_si128(
            stops, lookupVector<denseLow, denseHigh, singles>(destination + count - 16, source + count - 16, stopByte));
    return runLength(stops, source, count, stop);
}

// A whole buffer, the run of nearly every call: sixteen vectors straight
// through, no loop test and no tail.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("ssse3"), always_inline)) inline std::int32_t lookupWholeRun(
    std::uint8_t* __restrict destination, const std::uint8_t* __restrict source, int stop) {
    const __m128i stopByte = _mm_set1_epi8(static_cast<char>(stop));
    __m128i stops = lookupVector<denseLow, denseHigh, singles>(destination, source, stopByte);
#pragma GCC unroll 15
    for (std::int32_t i = 16; i < wholeRun; i += 16)
        stops = _mm_or_si128(stops, lookupVector<denseLow, denseHigh, singles>(destination + i, source + i, stopByte));
    return runLength(stops, source, wholeRun, stop);
}

template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("ssse3"))) std::int32_t lookupNarrow(std::uint8_t* __restrict destination,
                                                           const std::uint8_t* __restrict source,
                                                           std::int32_t count, int stop) {
    return lookupRun<denseLow, denseHigh, singles>(destination, source, count, stop);
}

template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("avx"))) std::int32_t lookupNarrowVex(std::uint8_t* __restrict destination,
                                                            const std::uint8_t* __restrict source,
                                                            std::int32_t count, int stop) {
    return lookupRun<denseLow, denseHigh, singles>(destination, source, count, stop);
}

template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("ssse3"))) std::int32_t lookupWholeNarrow(std::uint8_t* __restrict destination,
                                                                const std::uint8_t* __restrict source,
                                                                std::int32_t, int stop) {
    return lookupWholeRun<denseLow, denseHigh, singles>(destination, source, stop);
}

template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("avx"))) std::int32_t lookupWholeVex(std::uint8_t* __restrict destination,
                                                           const std::uint8_t* __restrict source,
                                                           std::int32_t, int stop) {
    return lookupWholeRun<denseLow, denseHigh, singles>(destination, source, stop);
}

// The routines for a plan: the count of single bytes is built in, the
// compares unrolled (a loop over them costs as much again as they do).
// Only a table without single bytes has a whole buffer straight through:
// sixteen vectors of each of the 20 kinds of plan, in both encodings,
// would make the programs' code more than three times as large, for
// tables that only the tests have.
template <bool denseLow, bool denseHigh, int singles = 0>
void chooseRoutines(int count, bool vex) {
    if constexpr (singles < (!denseLow + !denseHigh) * mostSingles)
        if (count > singles) return chooseRoutines<denseLow, denseHigh, singles + 1>(count, vex);
    routines.part = vex ? lookupNarrowVex<denseLow, denseHigh, singles> : lookupNarrow<denseLow, denseHigh, singles>;
    if constexpr (singles == 0)
        routines.whole =
            vex ? lookupWholeVex<denseLow, denseHigh, singles> : lookupWholeNarrow<denseLow, denseHigh, singles>;
    else
        routines.whole = routines.part;
}

// Fills the plan for a table, as described at the top. Once per table, so
// out of the way of the look-up that asks for it (inlined, its vector
// code would have the look-up save every register it uses).
__attribute__((noinline)) void makePlan(const std::uint8_t (&table)[256]) {
    plan.singles = 0;
    std::memset(plan.highBits, 0x80, sizeof plan.highBits);
    std::memset(plan.rowStep, 0x10, sizeof plan.rowStep);
    bool dense[2];
    for (int half = 0; half < 2; ++half) {
        const int base = 128 * half;
        int changed = 0;
        for (int i = base; i < base + 128; ++i) changed += table[i] != i;
        dense[half] = changed > mostSingles;
        for (int i = base; i < base + 128; ++i) {
            const int change = table[i] ^ i;
            const int row = (i >> 4) & 7;
            if (dense[half]) {
                const int next = row == 7 ? 0 : table[i + 16] ^ (i + 16);
                plan.rows[half][row][i & 15] = std::uint8_t(change ^ next);
            } else if (change != 0) {
                std::memset(plan.singleFrom[plan.singles], i, 16);
                std::memset(plan.singleChange[plan.singles], change, 16);
                ++plan.singles;
            }
        }
    }
    const bool vex = vexForm.usable();
    if (dense[0])
        dense[1] ? chooseRoutines<true, true>(plan.singles, vex) : chooseRoutines<true, false>(plan.singles, vex);
    else
        dense[1] ? chooseRoutines<false, true>(plan.singles, vex) : chooseRoutines<false, false>(plan.singles, vex);
    routines.table = &table;
}

}  // namespace

Lookup16Routine lookup16Routine(std::int32_t count, const std::uint8_t (&table)[256]) {
    return routines.routineFor(count, table);
}

std::int32_t lookup16(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                      const std::uint8_t (&table)[256], int stop) {
    if (routines.table != &table) {
        if (!narrow.usable()) return -1;
        makePlan(table);
    }
    return routines.routineFor(count, table)(destination, source, count, stop);
}

bool allowLookup16(bool allowed) {
    routines.table = nullptr;  // a plan exists only where the shuffles may run
    return narrow.allow(allowed);
}

bool allowLookup16Vex(bool allowed) {
    routines.table = nullptr;  // the routines are chosen with the plan
    return vexForm.allow(allowed);
}
