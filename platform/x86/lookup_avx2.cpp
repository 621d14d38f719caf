// The table look-up over a run, up to a stop byte, where the processor has
// AVX2: 32 bytes at a time go through byte shuffles of the table's rows,
// and the search for the stop byte rides along in the same pass. What
// translateBytes takes after the permutes (lookup_x86.cpp). Nothing of it is kept on
// the stack, whose 16-byte alignment is all that the Windows programs have:
// windows_vector_stack_test looks for any 32-byte register moved there.
//
// The rows are applied as lookup_16.cpp applies them, 32 bytes instead of
// 16: a byte's change (table[b] ^ b) is picked from row n of its half (n
// its bits 4 to 6) by eight shuffles, shuffle r indexed by the byte plus
// 0x70 - 16 r with unsigned saturation, which leaves bit 7 clear (and so a
// result) just for the bytes of that half with n <= r; row r holds the
// change of row r exclusive-or that of row r + 1, so that shuffles n to 7
// together give the change of row n. A half that gives every byte back is
// left out; one that changes only a few bytes takes a compare and a blend
// for each instead. Every vector holds its 16 bytes twice, once per lane.
#include <immintrin.h>

#include <cstring>

#include "platform/vector_lookup.h"
#include "platform/x86/cpu_features.h"
#include "platform/x86/lookup_avx2.h"

namespace {

platform::x86::Feature<platform::x86::avx2Usable> wide;

constexpr int mostSingles = 4;
using vector_lookup::wholeRun;
// How the table is applied, made once per table (its routines in
// routines, vector_lookup.h).
struct alignas(32) LookupPlan {
    std::uint8_t rows[2][8][32];
    std::uint8_t singleFrom[2 * mostSingles][32];
    std::uint8_t singleTo[2 * mostSingles][32];
    std::uint8_t highBits[32];  // 0x80 in every byte
    // 0x10 in every byte, held in a register with the rows: one load a
    // run, where GCC builds the constant in three instructions.
    std::uint8_t rowStep[32];
    int singles;
};
LookupPlan plan;
vector_lookup::Plan routines;  // runs of every length

__attribute__((target("avx2"), always_inline)) inline __m256i planned(const std::uint8_t (&bytes)[32]) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// The change of each byte of a half; at is the bytes with that half moved
// to 0 to 127 (the other half then lies at 128 to 255 and gets zero).
__attribute__((target("avx2"), always_inline)) inline __m256i changeInHalf(int half, __m256i at) {
    __m256i index = at;
    __m256i change = _mm256_shuffle_epi8(planned(plan.rows[half][7]), index);
    for (int r = 6; r >= 0; --r) {
        // The index of row r from that of row r + 1: saturation adds up.
        index = _mm256_adds_epu8(index, planned(plan.rowStep));
        change = _mm256_xor_si256(change, _mm256_shuffle_epi8(planned(plan.rows[half][r]), index));
        // Kept one chain: spread into a tree, the exclusive ors would need
        // more registers than there are, and the rows would be spilled.
        asm("" : "+x"(change));
    }
    return change;
}

// 32 bytes; gives the places where the stop byte is.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("avx2"), always_inline)) inline __m256i lookupVector(std::uint8_t* __restrict destination,
                                                                          const std::uint8_t* source,
                                                                          __m256i stop) {
    // The plan's vectors other than the rows are read where they are used:
    // held in registers, they would crowd out the rows, and GCC would copy
    // them to the stack at every call instead. (The empty asm hides that
    // the address stays the same from one vector to the next.)
    const LookupPlan* at = &plan;
    asm("" : "+r"(at));
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
    __m256i out = in;
    if (denseLow) out = _mm256_xor_si256(out, changeInHalf(0, in));
    if (denseHigh)
        out = _mm256_xor_si256(out, changeInHalf(1, _mm256_xor_si256(in, planned(at->highBits))));
    for (int i = 0; i < singles; ++i)
        out = _mm256_blendv_epi8(out, planned(at->singleTo[i]), _mm256_cmpeq_epi8(in, planned(at->singleFrom[i])));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), out);
    return _mm256_cmpeq_epi8(in, stop);
}

// A run under 32 bytes through the planned table, one byte at a time.
__attribute__((noinline)) std::int32_t lookupShort(std::uint8_t* destination, const std::uint8_t* source,
                                                   std::int32_t count, int stop) {
    return lookupEach(destination, source, count, *routines.table, stop);
}

// The count of a run whose vectors found the stop byte at stops (or not).
// The compares come first: nearly every run has no stop byte in it.
__attribute__((target("avx2"), always_inline)) inline std::int32_t runLength(__m256i stops,
                                                                            const std::uint8_t* source,
                                                                            std::int32_t count, int stop) {
    if (_mm256_testz_si256(stops, stops) || stop < 0) return count;
    return stopAt(source, count, stop);
}

// Runs other than a whole buffer. From 32 bytes on, the last vector
// overlaps the one before: the same bytes again give the same results, and
// the two buffers are apart (so the stores cannot change the plan or the
// source either). All count bytes are looked up, also those after a stop
// byte; only the count returned is the run's.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("avx2"))) std::int32_t lookupPart(std::uint8_t* __restrict destination,
                                                        const std::uint8_t* __restrict source,
                                                        std::int32_t count, int stop) {
    if (count < 32) return lookupShort(destination, source, count, stop);
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at.
    const __m256i stopByte = _mm256_set1_epi8(static_cast<char>(stop));
    __m256i stops = _mm256_setzero_si256();
    std::int32_t i = 0;
    // Two vectors a step, for the one loop test.
    for (; i + 64 <= count; i += 64) {
        stops = _mm256_or_si256(stops, lookupVector<denseLow, denseHigh, singles>(destination + i, source + i, stopByte));
        stops = _mm256_or_si256(
            stops, lookupVector<denseLow, denseHigh, singles>(destination + i + 32, source + i + 32, stopByte));
    }
    if (i + 32 <= count) {
        stops = _mm256_or_si256(stops, lookupVector<denseLow, denseHigh, singles>(destination + i, source + i, stopByte));
        i += 32;
    }
    if (i < count)
        stops = _mm256_or_si256(stops, lookupVector<denseLow, denseHigh, singles>(destination + count - 32,
                                                                                 source + count - 32, stopByte));
    return runLength(stops, source, count, stop);
}

// A whole buffer, the run of nearly every call: straight through, no loop
// test and no tail, and no frame unless it has a stop byte to find.
template <bool denseLow, bool denseHigh, int singles>
__attribute__((target("avx2"))) std::int32_t lookupWhole(std::uint8_t* __restrict destination,
                                                         const std::uint8_t* __restrict source, std::int32_t,
                                                         int stop) {
    const __m256i stopByte = _mm256_set1_epi8(static_cast<char>(stop));
    __m256i stops = lookupVector<denseLow, denseHigh, singles>(destination, source, stopByte);
#pragma GCC unroll 7
    for (std::int32_t i = 32; i < wholeRun; i += 32)
        stops = _mm256_or_si256(stops, lookupVector<denseLow, denseHigh, singles>(destination + i, source + i, stopByte));
    return runLength(stops, source, wholeRun, stop);
}

// The routines for a plan: the count of single bytes is built in, the
// compares unrolled.
template <bool denseLow, bool denseHigh, int singles = 0>
void chooseRoutines(int count) {
    if constexpr (singles < (!denseLow + !denseHigh) * mostSingles)
        if (count > singles) return chooseRoutines<denseLow, denseHigh, singles + 1>(count);
    routines.whole = lookupWhole<denseLow, denseHigh, singles>;
    routines.part = lookupPart<denseLow, denseHigh, singles>;
}

// Fills the plan for a table, as described at the top. Once per table,
// so out of the way of the look-up that asks for it.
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
            const int row = (i >> 4) & 7;
            if (dense[half]) {
                const int next = row == 7 ? 0 : table[i + 16] ^ (i + 16);
                const std::uint8_t entry = std::uint8_t(table[i] ^ i ^ next);
                plan.rows[half][row][i & 15] = entry;
                plan.rows[half][row][16 + (i & 15)] = entry;
            } else if (table[i] != i) {
                std::memset(plan.singleFrom[plan.singles], i, 32);
                std::memset(plan.singleTo[plan.singles], table[i], 32);
                ++plan.singles;
            }
        }
    }
    if (dense[0])
        dense[1] ? chooseRoutines<true, true>(plan.singles) : chooseRoutines<true, false>(plan.singles);
    else
        dense[1] ? chooseRoutines<false, true>(plan.singles) : chooseRoutines<false, false>(plan.singles);
    routines.table = &table;
}

}  // namespace

LookupAvx2Routine lookupAvx2Routine(std::int32_t count, const std::uint8_t (&table)[256]) {
    return routines.routineFor(count, table);
}

std::int32_t lookupAvx2(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                        const std::uint8_t (&table)[256], int stop) {
    if (routines.table != &table) {
        if (!wide.usable()) return -1;
        makePlan(table);
    }
    return routines.part(destination, source, count, stop);
}

bool allowLookupAvx2(bool allowed) {
    routines.table = nullptr;  // a plan exists only where AVX2 is usable and allowed
    return wide.allow(allowed);
}
