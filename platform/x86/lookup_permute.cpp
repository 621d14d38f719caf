// 64 bytes at a time through two byte permutes of 128 table entries each
// (AVX-512 VBMI), for the x86 programs. The 16-byte shuffles take eight
// shuffles and their combining per 16 bytes; this takes two permutes and a
// blend by the high bit per 64, and no plan: the table is loaded whole.
#include "platform/x86/lookup_permute.h"

#include <immintrin.h>

#include "platform/x86/cpu_features.h"

namespace {

platform::x86::Feature<platform::x86::avx512VbmiUsable> permute;

constexpr int wide = 64;

// Up to 64 bytes, the ones that keep is set for; gives the places among
// them where the stop byte is. The suppressed bytes are neither read (so
// they cannot fault) nor written.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline __mmask64 lookupVector(
    std::uint8_t* destination, const std::uint8_t* source, __mmask64 keep, const std::uint8_t* table,
    __m512i stop) {
    // The table is read from memory each time, as the permutes' operands:
    // kept in registers it would take zmm16 and up on 64-bit Windows
    // (zmm6 to zmm15 are the callee's to save there), whose state no
    // vzeroupper clears, and every later save of the registers would carry it.
    asm("" : "+r"(table));
    const __m512i in = _mm512_maskz_loadu_epi8(keep, source);
    // Each permute looks at the low seven bits; the high bit picks the half.
    const __m512i low = _mm512_permutex2var_epi8(_mm512_loadu_si512(table), in, _mm512_loadu_si512(table + 64));
    const __m512i high =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), in, _mm512_loadu_si512(table + 192));
    _mm512_mask_storeu_epi8(destination, keep, _mm512_mask_blend_epi8(_mm512_movepi8_mask(in), low, high));
    return _mm512_mask_cmpeq_epi8_mask(keep, in, stop);
}

// The place of the first stop byte of a vector that has one.
__attribute__((target("avx512f,avx512bw"))) std::int32_t firstStop(__mmask64 stops) {
    const unsigned low = _cvtmask32_u32(__mmask32(stops));
    if (low != 0) return __builtin_ctz(low);
    return 32 + __builtin_ctz(_cvtmask32_u32(__mmask32(_kshiftri_mask64(stops, 32))));
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::int32_t lookupWide(
    std::uint8_t* __restrict destination, const std::uint8_t* __restrict source, std::int32_t count,
    const std::uint8_t (&table)[256], int stop) {
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at. The bytes after a stop byte in its vector
    // are looked up too; only the count returned is the run's.
    const __m512i stopByte = _mm512_set1_epi8(static_cast<char>(stop));
    std::int32_t i = 0;
    for (; i + wide <= count; i += wide) {
        const __mmask64 stops = lookupVector(destination + i, source + i, ~__mmask64(0), table, stopByte);
        if (!_kortestz_mask64_u8(stops, stops) && stop >= 0) return i + firstStop(stops);
    }
    if (i < count) {
        // The mask of the last bytes in two halves: a 32-bit program has no
        // 64-bit register to make it in.
        const unsigned left = unsigned(count - i);
        const __mmask32 low = _cvtu32_mask32(left >= 32 ? ~0u : (1u << left) - 1);
        const __mmask32 high = _cvtu32_mask32(left <= 32 ? 0u : (1u << (left - 32)) - 1);
        const __mmask64 stops =
            lookupVector(destination + i, source + i, _mm512_kunpackd(__mmask64(high), __mmask64(low)), table, stopByte);
        if (!_kortestz_mask64_u8(stops, stops) && stop >= 0) return i + firstStop(stops);
    }
    return count;
}

}  // namespace

std::int32_t lookupPermute(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                           const std::uint8_t (&table)[256], int stop) {
    if (!permute.usable()) return -1;
    return lookupWide(destination, source, count, table, stop);
}

bool allowLookupPermute(bool allowed) { return permute.allow(allowed); }
