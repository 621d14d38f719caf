// The table look-up over a run, up to a stop byte, on Linux x86. Where the
// processor has AVX2, 32 bytes at a time go through byte shuffles of the
// table's rows, and the search for the stop byte rides along in the same
// pass. (Not on Windows: its compilers may spill 32-byte registers to a
// stack slot that is not 32-byte aligned; lookup_windows.cpp has the
// look-ups of the Windows programs.)
#include <immintrin.h>

#include <cstring>

#include "platform/lookup_each.h"
#include "platform/table_lookup.h"
#include "platform/x86/cpu_features.h"

namespace {

platform::x86::Feature<platform::x86::avx2Usable> wide;

// How the table is applied, made once per table (the tables are constant,
// so the address names the contents). Each half of the table (high bit
// clear, high bit set) is left alone if it gives every byte back; a half
// that changes only a few bytes is handled byte by byte, with one compare
// and one blend each; any other half takes all its eight rows, each a
// byte shuffle by the low four bits, and picks among the eight results by
// bits 4, 5 and 6. Every vector holds its 16 bytes twice, once per lane.
constexpr int mostSingles = 4;
using WideRoutine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);
struct alignas(32) LookupPlan {
    std::uint8_t rows[2][8][32];
    std::uint8_t singleFrom[2 * mostSingles][32];
    std::uint8_t singleTo[2 * mostSingles][32];
    int singles;
    WideRoutine lookup;  // lookupWide for the halves that are dense
};
const std::uint8_t* plannedFrom = nullptr;
LookupPlan plan;

__attribute__((target("avx2"), always_inline)) inline __m256i planned(const std::uint8_t (&bytes)[32]) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// One half's eight rows, shuffled by the low bits and chosen among by
// bits 4, 5 and 6 (moved up to bit 7, where a blend looks).
__attribute__((target("avx2"), always_inline)) inline __m256i lookupHalf(int half, __m256i low, __m256i bit4,
                                                                        __m256i bit5, __m256i bit6) {
    __m256i pairs[4];
    for (int i = 0; i < 4; ++i)
        pairs[i] = _mm256_blendv_epi8(_mm256_shuffle_epi8(planned(plan.rows[half][2 * i]), low),
                                      _mm256_shuffle_epi8(planned(plan.rows[half][2 * i + 1]), low), bit4);
    __m256i quads[2];
    for (int i = 0; i < 2; ++i) quads[i] = _mm256_blendv_epi8(pairs[2 * i], pairs[2 * i + 1], bit5);
    return _mm256_blendv_epi8(quads[0], quads[1], bit6);
}

// 32 bytes; gives the places where the stop byte is.
template <bool denseLow, bool denseHigh>
__attribute__((target("avx2"), always_inline)) inline __m256i lookupVector(std::uint8_t* __restrict destination,
                                                                          const std::uint8_t* source,
                                                                          __m256i stop) {
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
    __m256i out = in;
    if (denseLow || denseHigh) {
        const __m256i low = _mm256_and_si256(in, _mm256_set1_epi8(0x0F));
        const __m256i bit4 = _mm256_slli_epi16(in, 3);
        const __m256i bit5 = _mm256_slli_epi16(in, 2);
        const __m256i bit6 = _mm256_slli_epi16(in, 1);
        // The high bit of each input byte says which half it looks in.
        if (denseLow) out = _mm256_blendv_epi8(lookupHalf(0, low, bit4, bit5, bit6), out, in);
        if (denseHigh) out = _mm256_blendv_epi8(out, lookupHalf(1, low, bit4, bit5, bit6), in);
    }
    for (int i = 0; i < plan.singles; ++i)
        out = _mm256_blendv_epi8(out, planned(plan.singleTo[i]), _mm256_cmpeq_epi8(in, planned(plan.singleFrom[i])));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), out);
    return _mm256_cmpeq_epi8(in, stop);
}

// Runs of 32 bytes or more. The last vector overlaps the one before: the
// same bytes again give the same results, and the two buffers are apart
// (so the stores cannot change the plan or the source either). All count
// bytes are looked up, also those after a stop byte; only the count
// returned is the run's.
template <bool denseLow, bool denseHigh>
__attribute__((target("avx2"))) std::int32_t lookupWide(std::uint8_t* __restrict destination,
                                                        const std::uint8_t* __restrict source,
                                                        std::int32_t count, int stop) {
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at.
    const __m256i stopByte = _mm256_set1_epi8(static_cast<char>(stop));
    __m256i stops = _mm256_setzero_si256();
    std::int32_t i = 0;
    for (; i + 32 <= count; i += 32)
        stops = _mm256_or_si256(stops, lookupVector<denseLow, denseHigh>(destination + i, source + i, stopByte));
    if (i < count)
        stops = _mm256_or_si256(
            stops, lookupVector<denseLow, denseHigh>(destination + count - 32, source + count - 32, stopByte));
    if (stop < 0 || _mm256_testz_si256(stops, stops)) return count;
    const void* found = std::memchr(source, stop, static_cast<std::size_t>(count));
    return static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - source);
}

// Fills the plan for a table, as described at LookupPlan.
void makePlan(const std::uint8_t (&table)[256]) {
    plan.singles = 0;
    bool dense[2];
    for (int half = 0; half < 2; ++half) {
        int changed = 0;
        for (int i = 128 * half; i < 128 * half + 128; ++i) changed += table[i] != i;
        dense[half] = changed > mostSingles;
        for (int i = 128 * half; i < 128 * half + 128; ++i) {
            if (dense[half]) {
                plan.rows[half][(i >> 4) & 7][i & 15] = table[i];
                plan.rows[half][(i >> 4) & 7][16 + (i & 15)] = table[i];
            } else if (table[i] != i) {
                std::memset(plan.singleFrom[plan.singles], i, 32);
                std::memset(plan.singleTo[plan.singles], table[i], 32);
                ++plan.singles;
            }
        }
    }
    if (dense[0])
        plan.lookup = dense[1] ? lookupWide<true, true> : lookupWide<true, false>;
    else
        plan.lookup = dense[1] ? lookupWide<false, true> : lookupWide<false, false>;
    plannedFrom = table;
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (count >= 32) {
        if (wide.usable()) {
            if (plannedFrom != table) makePlan(table);
            return plan.lookup(destination, source, count, stop);
        }
    }
    return lookupEach(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) { return wide.allow(allowed); }

// One vector look-up only: nothing narrower to prefer.
bool preferNarrowLookup(bool) { return false; }
