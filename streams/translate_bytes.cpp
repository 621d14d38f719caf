// The table look-up over a run. Where the processor has AVX2, 32 bytes at
// a time go through byte shuffles, one per 16-entry row of the table:
// under two instructions per byte where the plain loop takes three.
#include "streams/translated_run.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(_WIN32)
// Not on Windows: its compilers may spill 32-byte registers to a stack
// slot that is not 32-byte aligned.
#define CP_WIDE_LOOKUP 1
#include "platform/cpu_features.h"
#include <immintrin.h>
#endif

namespace {

void lookupEach(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                const std::uint8_t (&table)[256]) {
    for (std::int32_t i = 0; i < count; ++i) destination[i] = table[source[i]];
}

#ifdef CP_WIDE_LOOKUP

enum class Wide : std::uint8_t { unknown, no, yes };
Wide wide = Wide::unknown;

// The rows of the table (16 entries each, by the high four bits) that
// change some byte, each spread over both 16-byte lanes of a register,
// with its row number in every byte. A row that gives every byte back
// unchanged needs no work. Made again when a table at another address
// comes; the tables are constant, so the address names the contents.
struct alignas(32) RowPlan {
    std::uint8_t entries[16][32];
    std::uint8_t number[16][32];
    int count;
};
const std::uint8_t* plannedFrom = nullptr;
RowPlan plan;

void makePlan(const std::uint8_t (&table)[256]) {
    plan.count = 0;
    for (int row = 0; row < 16; ++row) {
        bool changes = false;
        for (int low = 0; low < 16; ++low) changes |= table[16 * row + low] != 16 * row + low;
        if (!changes) continue;
        for (int i = 0; i < 32; ++i) {
            plan.entries[plan.count][i] = table[16 * row + i % 16];
            plan.number[plan.count][i] = static_cast<std::uint8_t>(row);
        }
        ++plan.count;
    }
    plannedFrom = table;
}

// vectors x 32 bytes: each byte starts as itself; every planned row
// shuffles its entries by the low four bits and keeps the results where
// the high four bits name that row.
template <int vectors>
__attribute__((target("avx2"), always_inline)) inline void lookupBlock(std::uint8_t* destination,
                                                                      const std::uint8_t* source) {
    const __m256i lowBits = _mm256_set1_epi8(0x0F);
    __m256i out[vectors], low[vectors], high[vectors];
    for (int v = 0; v < vectors; ++v) {
        out[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 32 * v));
        low[v] = _mm256_and_si256(out[v], lowBits);
        high[v] = _mm256_and_si256(_mm256_srli_epi16(out[v], 4), lowBits);
    }
    for (int row = 0; row < plan.count; ++row) {
        __m256i entries = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.entries[row]));
        __m256i number = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.number[row]));
        for (int v = 0; v < vectors; ++v)
            out[v] = _mm256_blendv_epi8(out[v], _mm256_shuffle_epi8(entries, low[v]),
                                        _mm256_cmpeq_epi8(high[v], number));
    }
    for (int v = 0; v < vectors; ++v)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + 32 * v), out[v]);
}

// Blocks of 128 bytes, or of 32 for a shorter run. The last block overlaps
// the one before: the same bytes again give the same results, and the two
// buffers are apart.
__attribute__((target("avx2"))) void lookupWide(std::uint8_t* destination, const std::uint8_t* source,
                                                std::int32_t count) {
    if (count >= 128) {
        std::int32_t i = 0;
        for (; i + 128 <= count; i += 128) lookupBlock<4>(destination + i, source + i);
        if (i < count) lookupBlock<4>(destination + count - 128, source + count - 128);
    } else {
        std::int32_t i = 0;
        for (; i + 32 <= count; i += 32) lookupBlock<1>(destination + i, source + i);
        if (i < count) lookupBlock<1>(destination + count - 32, source + count - 32);
    }
}

#endif

}  // namespace

void translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                    const std::uint8_t (&table)[256]) {
#ifdef CP_WIDE_LOOKUP
    if (count >= 32) {
        if (wide == Wide::unknown) wide = platform::avx2Usable() ? Wide::yes : Wide::no;
        if (wide == Wide::yes) {
            if (plannedFrom != table) makePlan(table);
            lookupWide(destination, source, count);
            return;
        }
    }
#endif
    lookupEach(destination, source, count, table);
}
