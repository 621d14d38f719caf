// The memory routines that the compiler may call on its own and the
// streams call by name. Compiled with -fno-builtin and without loop
// distribution, so that none of them is turned back into a call to itself.
//
// memchr finds the Ctrl-Z in every run of buffered input, so it looks at
// 16 bytes at a time; the others move a few hundred bytes at most and stay
// simple.
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
    void* result = destination;
    asm volatile("rep movsb"
                 : "+D"(destination), "+S"(source), "+c"(count)
                 :
                 : "memory");
    return result;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    if (to <= from || to >= from + count) return memcpy(destination, source, count);
    // Overlapping with the destination above: copy from the end down.
    while (count > 0) {
        --count;
        to[count] = from[count];
    }
    return destination;
}

void* memset(void* destination, int value, std::size_t count) {
    void* result = destination;
    asm volatile("rep stosb"
                 : "+D"(destination), "+c"(count)
                 : "a"(value)
                 : "memory");
    return result;
}

int memcmp(const void* left, const void* right, std::size_t count) {
    const unsigned char* a = static_cast<const unsigned char*>(left);
    const unsigned char* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

void* memchr(const void* source, int value, std::size_t count) {
    const unsigned char* at = static_cast<const unsigned char*>(source);
    const unsigned char wanted = static_cast<unsigned char>(value);
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(wanted));
    while (count >= 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern)));
        if (mask != 0) return const_cast<unsigned char*>(at + __builtin_ctz(mask));
        at += 16;
        count -= 16;
    }
    for (; count > 0; ++at, --count)
        if (*at == wanted) return const_cast<unsigned char*>(at);
    return nullptr;
}

}  // extern "C"
