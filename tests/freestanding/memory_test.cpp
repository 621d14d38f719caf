// The memory routines of the programs built without a C library, compiled
// here under other names and checked against plain expectations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#define FREESTANDING_NAME(name) tested_##name
#include "platform/freestanding/memory.cpp"

namespace {

// Every length up to past a few wide blocks, every position of the byte
// sought and none, at every alignment of a 32-byte block; the same byte
// just past the range must not be found. Both searches: the wide one only
// where the processor has it.
TEST(FreestandingMemory, MemchrFindsTheFirstMatchInRangeOnly) {
    std::vector<bool> searches = {false};
    if (platform::x86::avx2Usable()) searches.push_back(true);
    std::vector<unsigned char> buffer(512 + 64);
    for (bool search : searches) {
        wide.allow(search);
        for (std::size_t offset = 0; offset < 32; ++offset) {
            for (std::size_t length = 0; length <= 300; ++length) {
                unsigned char* start = buffer.data() + offset;
                for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i % 26);
                start[length] = 0x1A;  // just past the end
                EXPECT_EQ(tested_memchr(start, 0x1A, length), nullptr) << offset << " " << length;
                for (std::size_t at = 0; at < length; ++at) {
                    start[at] = 0x1A;
                    if (at + 1 < length) start[length - 1] = 0x1A;  // a later match too
                    ASSERT_EQ(tested_memchr(start, 0x1A, length), start + at)
                        << "wide " << search << " offset " << offset << " length "
                        << length << " at " << at;
                    start[at] = static_cast<unsigned char>((offset + at) % 26);
                    if (at + 1 < length) start[length - 1] = static_cast<unsigned char>((offset + length - 1) % 26);
                }
            }
        }
    }
    wide.allow(true);
    // The value is taken as an unsigned char.
    unsigned char high[40] = {};
    high[39] = 0xFF;
    EXPECT_EQ(tested_memchr(high, -1, sizeof high), high + 39);
    EXPECT_EQ(tested_memchr(high, 0x100, sizeof high), high);
}

TEST(FreestandingMemory, CopiesMovesFillsAndCompares) {
    unsigned char source[300];
    for (int i = 0; i < 300; ++i) source[i] = static_cast<unsigned char>(i * 7);
    for (std::size_t length : {0u, 1u, 15u, 256u, 300u}) {
        unsigned char copy[300] = {};
        EXPECT_EQ(tested_memcpy(copy, source, length), copy);
        EXPECT_EQ(std::memcmp(copy, source, length), 0) << length;
        if (length < 300) EXPECT_EQ(copy[length], 0) << length;
    }

    // Overlap both ways, as memmove must allow.
    struct Move {
        std::size_t to, from, length;
    };
    for (const Move& m : {Move{0, 5, 200}, Move{5, 0, 200}, Move{1, 0, 299}, Move{0, 1, 299},
                          Move{10, 10, 50}, Move{100, 0, 50}}) {
        unsigned char got[300], want[300];
        std::memcpy(got, source, 300);
        std::memcpy(want, source, 300);
        std::memmove(want + m.to, want + m.from, m.length);
        EXPECT_EQ(tested_memmove(got + m.to, got + m.from, m.length), got + m.to);
        EXPECT_EQ(std::memcmp(got, want, 300), 0) << m.to << " " << m.from << " " << m.length;
    }

    unsigned char filled[64] = {};
    EXPECT_EQ(tested_memset(filled + 3, 0x1A5, 50), filled + 3);  // only the low byte
    for (int i = 0; i < 64; ++i) EXPECT_EQ(filled[i], i >= 3 && i < 53 ? 0xA5 : 0) << i;

    // Bytes compare as unsigned; only the first difference counts.
    const unsigned char a[] = {1, 2, 0x80, 0};
    const unsigned char b[] = {1, 2, 0x7F, 9};
    EXPECT_GT(tested_memcmp(a, b, 4), 0);
    EXPECT_LT(tested_memcmp(b, a, 4), 0);
    EXPECT_EQ(tested_memcmp(a, b, 2), 0);
    EXPECT_EQ(tested_memcmp(a, b, 0), 0);
}

}  // namespace
