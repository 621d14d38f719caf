// The table look-up a word at a time, for processors without a vector unit
// in their baseline (RISC-V's rv64gc, MIPS, 32-bit ARM without NEON). The
// run's end is found first, the stop byte looked for a word at a time;
// then its bytes go through the table 32 to a turn of the loop, each
// with its own load from the table, which no word operation can spare.
//
// The search loads the aligned words that hold the run's bytes (an
// aligned word never crosses a page, so the bytes around the run that it
// also reads are there to read: up to a word less a byte on either side,
// as platform/table_lookup.h allows) and asks of each only whether it holds
// the stop byte, never where: where it may, the bytes are compared one by
// one. The bytes before the run in its first word are masked by their
// places in the word, which is where the byte order counts (big-endian
// MIPS and IBM Z keep a word's first byte in its top bits).
//
// Why not words out as well: built from its bytes a word takes a shift
// and an or for each, where a byte store is one instruction.
#pragma once

#include <cstdint>

namespace lookup_words {

// Loads of words that may read bytes of other objects beside the run.
typedef std::uintptr_t Word __attribute__((may_alias));
constexpr std::uintptr_t ones = ~std::uintptr_t(0) / 0xFF;  // 0x01 in every byte
constexpr std::uintptr_t highs = ones << 7;                 // 0x80 in every byte
constexpr std::uintptr_t wordSize = sizeof(std::uintptr_t);

// Bit 7 of each byte of x that is zero, and maybe of a byte above (more
// significant than) a zero one, where the borrow goes on; none where x
// has no zero byte.
inline std::uintptr_t zeroBytes(std::uintptr_t x) { return (x - ones) & ~x & highs; }

// The bytes of a word from the skip-th in memory on.
inline std::uintptr_t fromByte(std::uintptr_t skip) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return ~std::uintptr_t(0) >> (8 * skip);
#else
    return ~std::uintptr_t(0) << (8 * skip);
#endif
}

// The aligned word at address. The words are named by their addresses as
// integers: the first and the last may begin before the run and end after
// it, where no pointer into the run's buffer may point, and only the load
// itself forms one.
inline std::uintptr_t wordAt(std::uintptr_t address) { return *reinterpret_cast<const Word*>(address); }

// The place of the first stop byte among count bytes (count > 0) of
// source, or count.
inline std::int32_t firstStop(const std::uint8_t* source, std::int32_t count,
                               int stop) {
    const std::uintptr_t stops = ones * static_cast<std::uint8_t>(stop);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(source);
    std::uintptr_t word = start & ~(wordSize - 1);
    const std::uintptr_t last = (start + std::uintptr_t(count) - 1) & ~(wordSize - 1);
    std::uintptr_t found = zeroBytes(wordAt(word) ^ stops) & fromByte(start % wordSize);
    for (;;) {
        if (found != 0) {
            // Maybe here: byte by byte, within the run (a byte before it
            // has a place past count, the difference taken unsigned).
            for (std::uintptr_t k = 0; k < wordSize; ++k) {
                const std::uintptr_t place = word + k - start;
                if (place < std::uintptr_t(count) && source[place] == stop) return static_cast<std::int32_t>(place);
            }
        }
        // Eight words a turn while there are eight more. (The distance
        // taken signed, as between pointers: unsigned, GCC counts the
        // turns first, at an instruction more a turn.)
        while (static_cast<std::intptr_t>(last - word) >= static_cast<std::intptr_t>(8 * wordSize)) {
            std::uintptr_t any = 0;
            for (std::uintptr_t k = 1; k <= 8; ++k) {
                const std::uintptr_t x = wordAt(word + k * wordSize) ^ stops;
                any |= (x - ones) & ~x;
            }
            if ((any & highs) != 0) break;
            word += 8 * wordSize;
        }
        if (word == last) return count;
        word += wordSize;
        found = zeroBytes(wordAt(word) ^ stops);
    }
}

}  // namespace lookup_words

// The bytes before the first stop byte (or all of them, where stop is
// noStopByte), as lookupEach does.
inline std::int32_t lookupWords(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                                std::int32_t count, const std::uint8_t (&table)[256], int stop) {
    if (count <= 0) return 0;
    if (stop >= 0) count = lookup_words::firstStop(source, count, stop);
    if (count == 0) return 0;
    // Thirty-two bytes a turn, then what is left over, entered at its
    // first byte.
    const std::uint8_t* from = source;
    std::uint8_t* to = destination;
    // The table's address as the compiler cannot see through: where it
    // knows the table (the program's own), it adds the table's offset to
    // each byte's load, where 32-bit ARM has a load by base and index.
    const std::uint8_t* entries = table;
    asm("" : "+r"(entries));
// Each byte stored by itself: GCC for ARMv7 would otherwise merge four of
// them into a word, at an insert instruction for each byte and a move.
#define CP_LOOKUP_WORDS_BYTE(k)   \
    to[k] = entries[from[k]];     \
    asm("" : "+m"(to[k]));
// Four bytes, then a fence for the compiler: taken one group after the
// other, the loads need a few registers, where loads hoisted across all
// 32 bytes need more than a call may use without saving them.
#define CP_LOOKUP_WORDS_BYTES(k) \
    CP_LOOKUP_WORDS_BYTE(k)      \
    CP_LOOKUP_WORDS_BYTE(k + 1)  \
    CP_LOOKUP_WORDS_BYTE(k + 2)  \
    CP_LOOKUP_WORDS_BYTE(k + 3)  \
    asm volatile("" ::: "memory");
    for (std::int32_t turns = count / 32; turns > 0; --turns) {
        CP_LOOKUP_WORDS_BYTES(0)
        CP_LOOKUP_WORDS_BYTES(4)
        CP_LOOKUP_WORDS_BYTES(8)
        CP_LOOKUP_WORDS_BYTES(12)
        CP_LOOKUP_WORDS_BYTES(16)
        CP_LOOKUP_WORDS_BYTES(20)
        CP_LOOKUP_WORDS_BYTES(24)
        CP_LOOKUP_WORDS_BYTES(28)
        from += 32;
        to += 32;
    }
    if (count & 16) {
        CP_LOOKUP_WORDS_BYTES(0)
        CP_LOOKUP_WORDS_BYTES(4)
        CP_LOOKUP_WORDS_BYTES(8)
        CP_LOOKUP_WORDS_BYTES(12)
        from += 16;
        to += 16;
    }
    switch (count % 16) {
        case 15: CP_LOOKUP_WORDS_BYTE(14) [[fallthrough]];
        case 14: CP_LOOKUP_WORDS_BYTE(13) [[fallthrough]];
        case 13: CP_LOOKUP_WORDS_BYTE(12) [[fallthrough]];
        case 12: CP_LOOKUP_WORDS_BYTE(11) [[fallthrough]];
        case 11: CP_LOOKUP_WORDS_BYTE(10) [[fallthrough]];
        case 10: CP_LOOKUP_WORDS_BYTE(9) [[fallthrough]];
        case 9: CP_LOOKUP_WORDS_BYTE(8) [[fallthrough]];
        case 8: CP_LOOKUP_WORDS_BYTE(7) [[fallthrough]];
        case 7: CP_LOOKUP_WORDS_BYTE(6) [[fallthrough]];
        case 6: CP_LOOKUP_WORDS_BYTE(5) [[fallthrough]];
        case 5: CP_LOOKUP_WORDS_BYTE(4) [[fallthrough]];
        case 4: CP_LOOKUP_WORDS_BYTE(3) [[fallthrough]];
        case 3: CP_LOOKUP_WORDS_BYTE(2) [[fallthrough]];
        case 2: CP_LOOKUP_WORDS_BYTE(1) [[fallthrough]];
        case 1: CP_LOOKUP_WORDS_BYTE(0) [[fallthrough]];
        default: break;
    }
#undef CP_LOOKUP_WORDS_BYTES
#undef CP_LOOKUP_WORDS_BYTE
    return count;
}
