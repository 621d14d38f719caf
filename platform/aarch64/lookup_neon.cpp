// The table look-up over a run, up to a stop byte, on AArch64: 16 bytes at
// a time with Advanced SIMD, which every AArch64 processor that Linux runs
// on has. The table is held in sixteen registers, four quarters of 64
// entries; tbx looks a vector up in one quarter, with the index moved to
// that quarter (an index of 64 or more leaves its byte as it is), so four
// of them, starting from the bytes themselves, give the whole table. A
// quarter that gives every byte back is left out: this program's first
// quarter, the control characters, digits and signs. The search for the
// stop byte rides along in the same pass.
#include <arm_neon.h>

#include "platform/lookup_each.h"
#include "platform/table_lookup.h"

namespace {

bool vectorAllowed = true;

using VectorRoutine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t,
                                       const std::uint8_t (&)[256], int);
const std::uint8_t* plannedFrom = nullptr;
VectorRoutine plannedRoutine = nullptr;

// Runs of 16 bytes or more, through the quarters whose bits are set in
// quarters. The last vector overlaps the one before: the same bytes again
// give the same results, and the two buffers are apart. All count bytes
// are looked up, also those after a stop byte; only the count returned is
// the run's.
template <unsigned quarters>
std::int32_t lookupVectors(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                           std::int32_t count, const std::uint8_t (&table)[256], int stop) {
    // (Four named quarters, not an array of them: the compiler keeps an
    // array in memory and loads it again for every vector.)
    const uint8x16x4_t quarter0 = vld1q_u8_x4(table);
    const uint8x16x4_t quarter1 = vld1q_u8_x4(table + 64);
    const uint8x16x4_t quarter2 = vld1q_u8_x4(table + 128);
    const uint8x16x4_t quarter3 = vld1q_u8_x4(table + 192);
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at.
    const uint8x16_t stopByte = vdupq_n_u8(static_cast<std::uint8_t>(stop));
    uint8x16_t stops = vdupq_n_u8(0);
    auto lookUp = [&](std::int32_t at) {
        const uint8x16_t in = vld1q_u8(source + at);
        uint8x16_t out = in;
        if (quarters & 1) out = vqtbx4q_u8(out, quarter0, in);
        if (quarters & 2) out = vqtbx4q_u8(out, quarter1, veorq_u8(in, vdupq_n_u8(0x40)));
        if (quarters & 4) out = vqtbx4q_u8(out, quarter2, veorq_u8(in, vdupq_n_u8(0x80)));
        if (quarters & 8) out = vqtbx4q_u8(out, quarter3, veorq_u8(in, vdupq_n_u8(0xC0)));
        vst1q_u8(destination + at, out);
        stops = vorrq_u8(stops, vceqq_u8(in, stopByte));
    };
    std::int32_t i = 0;
    for (; i + 16 <= count; i += 16) lookUp(i);
    if (i < count) lookUp(count - 16);
    if (stop < 0 || vmaxvq_u8(stops) == 0) return count;
    return stopAt(source, count, stop);
}

template <unsigned quarters = 0>
VectorRoutine routine(unsigned wanted) {
    if constexpr (quarters < 15)
        if (wanted != quarters) return routine<quarters + 1>(wanted);
    return lookupVectors<quarters>;
}

// Which quarters change a byte, made once per table (the tables are
// constant, so the address names the contents).
__attribute__((noinline)) void makePlan(const std::uint8_t (&table)[256]) {
    unsigned quarters = 0;
    for (int i = 0; i < 256; ++i)
        if (table[i] != i) quarters |= 1u << (i / 64);
    plannedRoutine = routine(quarters);
    plannedFrom = table;
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (count >= 16 && vectorAllowed) {
        if (plannedFrom != table) makePlan(table);
        return plannedRoutine(destination, source, count, table, stop);
    }
    return lookupEach(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) {
    vectorAllowed = allowed;
    return vectorAllowed;
}

// One vector look-up only: nothing narrower to prefer.
bool preferNarrowLookup(int steps) { return steps == 0 && allowVectorLookup(true); }
