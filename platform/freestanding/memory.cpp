// The memory routines that the compiler may call on its own and the
// streams call by name. Compiled with -fno-builtin and without loop
// distribution, so that none of them is turned back into a call to itself.
//
// memchr finds the Ctrl-Z in runs of buffered input wherever the table
// look-up does not find it in its own pass (short runs, processors without
// AVX2), so it looks at 32-byte blocks where the processor has AVX2 and at
// 16-byte blocks otherwise; the others move a few hundred bytes at most and
// stay simple.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "platform/x86/cpu_features.h"

// The tests compile this file again under other names, beside the C
// library's own routines.
#ifndef FREESTANDING_NAME
#define FREESTANDING_NAME(name) name
#endif

namespace {

platform::x86::Feature<platform::x86::avx2Usable> wide;

// A search takes whole blocks of width bytes only: two at a time while they
// fit, then one, then a last block that ends with the range and overlaps
// bytes already found clear. So count must be at least one block. matches
// gives the bit mask of the bytes sought in the block at its address.
template <int width, typename Matches>
__attribute__((always_inline)) inline void* findInBlocks(const unsigned char* at, std::size_t count,
                                                         Matches matches) {
    const unsigned char* end = at + count;
    for (; end - at >= 2 * width; at += 2 * width) {
        unsigned first = matches(at);
        unsigned second = matches(at + width);
        if ((first | second) != 0)
            return const_cast<unsigned char*>(first != 0 ? at + __builtin_ctz(first)
                                                         : at + width + __builtin_ctz(second));
    }
    if (end - at >= width) {
        if (unsigned found = matches(at)) return const_cast<unsigned char*>(at + __builtin_ctz(found));
        at += width;
    }
    if (at < end) {
        if (unsigned found = matches(end - width))
            return const_cast<unsigned char*>(end - width + __builtin_ctz(found));
    }
    return nullptr;
}

void* findNarrow(const unsigned char* at, unsigned char wanted, std::size_t count) {
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(wanted));
    return findInBlocks<16>(at, count, [&](const unsigned char* block) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
    });
}

__attribute__((target("avx2"))) void* findWide(const unsigned char* at, unsigned char wanted,
                                               std::size_t count) {
    const __m256i pattern = _mm256_set1_epi8(static_cast<char>(wanted));
    return findInBlocks<32>(at, count, [&](const unsigned char* block) __attribute__((target("avx2"))) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, pattern)));
    });
}

}  // namespace

extern "C" {

void* FREESTANDING_NAME(memcpy)(void* destination, const void* source, std::size_t count) {
    void* result = destination;
    asm volatile("rep movsb"
                 : "+D"(destination), "+S"(source), "+c"(count)
                 :
                 : "memory");
    return result;
}

void* FREESTANDING_NAME(memmove)(void* destination, const void* source, std::size_t count) {
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    if (to <= from || to >= from + count) return FREESTANDING_NAME(memcpy)(destination, source, count);
    // Overlapping with the destination above: copy from the end down.
    while (count > 0) {
        --count;
        to[count] = from[count];
    }
    return destination;
}

void* FREESTANDING_NAME(memset)(void* destination, int value, std::size_t count) {
    void* result = destination;
    asm volatile("rep stosb"
                 : "+D"(destination), "+c"(count)
                 : "a"(value)
                 : "memory");
    return result;
}

int FREESTANDING_NAME(memcmp)(const void* left, const void* right, std::size_t count) {
    const unsigned char* a = static_cast<const unsigned char*>(left);
    const unsigned char* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

void* FREESTANDING_NAME(memchr)(const void* source, int value, std::size_t count) {
    const unsigned char* at = static_cast<const unsigned char*>(source);
    const unsigned char wanted = static_cast<unsigned char>(value);
    if (count >= 32) {
        if (wide.usable()) return findWide(at, wanted, count);
    }
    if (count >= 16) return findNarrow(at, wanted, count);
    for (; count > 0; ++at, --count)
        if (*at == wanted) return const_cast<unsigned char*>(at);
    return nullptr;
}

}  // extern "C"
