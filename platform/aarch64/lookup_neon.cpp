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

#include "platform/vector_lookup.h"

namespace {

// The routines for the quarters a table changes, chosen once per table
// address (the tables are constant, platform/table_lookup.h).
const std::uint8_t (*plannedTable)[256] = nullptr;

// A run of 16 bytes or more through the quarters whose bits are set in
// quarters (vector_lookup::eachVector says how whole and the other runs
// go).
template <unsigned quarters, bool whole>
std::int32_t lookupVectors(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                           std::int32_t count, int stop) {
    if (whole) count = vector_lookup::wholeRun;
    const std::uint8_t* table = *plannedTable;
    // (Four named quarters, not an array of them: the compiler keeps an
    // array in memory and loads it again for every vector.)
    uint8x16x4_t quarter0, quarter1, quarter2, quarter3;
    if (quarters & 1) quarter0 = vld1q_u8_x4(table);
    if (quarters & 2) quarter1 = vld1q_u8_x4(table + 64);
    if (quarters & 4) quarter2 = vld1q_u8_x4(table + 128);
    if (quarters & 8) quarter3 = vld1q_u8_x4(table + 192);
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
        // One vector after the other, each compare made at once: left to
        // itself, the compiler loads a whole buffer's vectors first, and
        // holds them on the stack.
        asm volatile("" : "+w"(stops) : : "memory");
    };
    vector_lookup::eachVector<16, whole, std::int32_t>(count, lookUp, [](std::int32_t at) { return at + 16; });
    if (stop < 0 || vmaxvq_u8(stops) == 0) return count;
    return stopAt(source, count, stop);
}

template <unsigned quarters = 0>
void chooseRoutines(unsigned wanted, vector_lookup::Plan& plan) {
    if constexpr (quarters < 15)
        if (wanted != quarters) return chooseRoutines<quarters + 1>(wanted, plan);
    plan.whole = lookupVectors<quarters, true>;
    plan.part = lookupVectors<quarters, false>;
}

struct Neon : vector_lookup::BaselineForm {
    static constexpr std::int32_t width = 16;
    // Which quarters change a byte, made once per table.
    __attribute__((noinline)) static void makePlan(const std::uint8_t (&table)[256], vector_lookup::Plan& plan) {
        unsigned quarters = 0;
        for (int i = 0; i < 256; ++i)
            if (table[i] != i) quarters |= 1u << (i / 64);
        chooseRoutines(quarters, plan);
        plannedTable = &table;
    }
};

using Lookup = vector_lookup::OneVectorLookup<Neon>;

}  // namespace

CP_ONE_VECTOR_LOOKUP(Lookup, "Advanced SIMD")
