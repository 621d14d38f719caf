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

#include "platform/x86/cpu_features.h"

namespace {

platform::x86::Feature<platform::x86::ssse3Usable> narrow;
// The same shuffles in the VEX encoding, where the processor has AVX: its
// three operands spare the copy of a row before every shuffle, which the
// two-operand pshufb overwrites. Still 16-byte registers, so nothing that
// the Windows stack's alignment cannot hold.
platform::x86::Feature<platform::x86::avxUsable> vexForm;

constexpr int mostSingles = 4;
using NarrowRoutine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);
struct alignas(16) NarrowPlan {
    std::uint8_t rows[2][8][16];
    std::uint8_t singleFrom[2 * mostSingles][16];
    std::uint8_t singleChange[2 * mostSingles][16];
    int singles;
    NarrowRoutine lookup;
};
const std::uint8_t* plannedFrom = nullptr;
NarrowPlan plan;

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
        index = _mm_adds_epu8(index, _mm_set1_epi8(0x10));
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
    if (denseHigh) change = _mm_xor_si128(change, changeInHalf(1, _mm_xor_si128(in, _mm_set1_epi8(char(0x80)))));
    for (int i = 0; i < singles; ++i)
        change = _mm_xor_si128(change, _mm_and_si128(_mm_cmpeq_epi8(in, planned(plan.singleFrom[i])),
                                                     planned(plan.singleChange[i])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_xor_si128(in, change));
    return _mm_cmpeq_epi8(in, stop);
}

// Runs of 16 bytes or more, the last vector overlapping the one before, as
// the AVX2 look-up of lookup_avx2.cpp does. Inlined into the two routines
// below, and encoded as each of them is built.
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
    if (stop < 0 || _mm_movemask_epi8(stops) == 0) return count;
    const void* found = std::memchr(source, stop, static_cast<std::size_t>(count));
    return static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - source);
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

// The routine for a plan: the count of single bytes is built in, the
// compares unrolled (a loop over them costs as much again as they do).
template <bool denseLow, bool denseHigh, int singles = 0>
NarrowRoutine routine(int count, bool vex) {
    if constexpr (singles < (!denseLow + !denseHigh) * mostSingles)
        if (count > singles) return routine<denseLow, denseHigh, singles + 1>(count, vex);
    return vex ? lookupNarrowVex<denseLow, denseHigh, singles> : lookupNarrow<denseLow, denseHigh, singles>;
}

void makePlan(const std::uint8_t (&table)[256]) {
    plan.singles = 0;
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
        plan.lookup = dense[1] ? routine<true, true>(plan.singles, vex) : routine<true, false>(plan.singles, vex);
    else
        plan.lookup = dense[1] ? routine<false, true>(plan.singles, vex) : routine<false, false>(plan.singles, vex);
    plannedFrom = table;
}

}  // namespace

std::int32_t lookup16(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                      const std::uint8_t (&table)[256], int stop) {
    if (!narrow.usable()) return -1;
    if (plannedFrom != table) makePlan(table);
    return plan.lookup(destination, source, count, stop);
}

bool allowLookup16(bool allowed) { return narrow.allow(allowed); }

bool allowLookup16Vex(bool allowed) {
    plannedFrom = nullptr;  // the routine is chosen with the plan
    return vexForm.allow(allowed);
}
