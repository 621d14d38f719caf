// The table look-up over a run. Where the processor has AVX2, 32 bytes go
// through at once, as four gathers of eight table entries: about half an
// instruction per byte where the plain loop takes three.
#include "streams/translated_run.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(_WIN32)
// Not on Windows: its compilers may spill 32-byte registers to a stack
// slot that is not 32-byte aligned.
#define CP_WIDE_LOOKUP 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

void lookupEach(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                const std::uint8_t (&table)[256]) {
    for (std::int32_t i = 0; i < count; ++i) destination[i] = table[source[i]];
}

#ifdef CP_WIDE_LOOKUP

// AVX2 needs the processor's support and the OS saving the registers.
bool wideLookupUsable() {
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

enum class Wide : std::uint8_t { unknown, no, yes };
Wide wide = Wide::unknown;

// The table widened to one 32-bit entry per byte, for the gathers; built
// again whenever a different table comes.
const std::uint8_t* widenedFrom = nullptr;
std::uint32_t widened[256];

void widen(const std::uint8_t (&table)[256]) {
    for (int i = 0; i < 256; ++i) widened[i] = table[i];
    widenedFrom = table;
}

__attribute__((target("avx2"), always_inline)) inline __m256i gather8(const std::uint8_t* source) {
    __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(widened), _mm256_cvtepu8_epi32(bytes), 4);
}

// 32 bytes: four gathers of eight entries, packed back to bytes.
__attribute__((target("avx2"), always_inline)) inline void lookup32(std::uint8_t* destination,
                                                                   const std::uint8_t* source) {
    __m256i a = gather8(source), b = gather8(source + 8);
    __m256i c = gather8(source + 16), d = gather8(source + 24);
    // The packs work within each 128-bit lane; the permute puts the four
    // groups of eight back in order.
    __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(a, b), _mm256_packus_epi32(c, d));
    bytes = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), bytes);
}

__attribute__((target("avx2"))) void lookupWide(std::uint8_t* destination, const std::uint8_t* source,
                                                std::int32_t count) {
    std::int32_t i = 0;
    for (; i + 32 <= count; i += 32) lookup32(destination + i, source + i);
    // The last piece overlaps the one before: the same bytes again give
    // the same results, and the two buffers are apart.
    if (i < count) lookup32(destination + count - 32, source + count - 32);
}

#endif

}  // namespace

void translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                    const std::uint8_t (&table)[256]) {
#ifdef CP_WIDE_LOOKUP
    if (count >= 32) {
        if (wide == Wide::unknown) wide = wideLookupUsable() ? Wide::yes : Wide::no;
        if (wide == Wide::yes) {
            if (widenedFrom != table) widen(table);
            lookupWide(destination, source, count);
            return;
        }
    }
#endif
    lookupEach(destination, source, count, table);
}
