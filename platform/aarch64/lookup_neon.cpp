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

// The length of nearly every run: a whole buffer.
constexpr std::int32_t wholeRun = 256;

using VectorRoutine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);
// The routines for the quarters a table changes, chosen once per table
// address (the tables are constant, platform/table_lookup.h).
const std::uint8_t (*plannedFrom)[256] = nullptr;
VectorRoutine plannedWhole = nullptr;  // runs of wholeRun bytes
VectorRoutine plannedPart = nullptr;   // the others of 16 bytes or more

// A run of 16 bytes or more through the quarters whose bits are set in
// quarters; whole says it is a whole buffer, the run of nearly every call,
// which goes straight through, with no loop test and no tail. In another
// run the last vector overlaps the one before: the same bytes again give
// the same results, and the two buffers are apart. All count bytes are
// looked up, also those after a stop byte; only the count returned is the
// run's.
template <unsigned quarters, bool whole>
std::int32_t lookupVectors(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                           std::int32_t count, int stop) {
    if (whole) count = wholeRun;
    const std::uint8_t* table = *plannedFrom;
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
    if (whole) {
#pragma GCC unroll 16
        for (std::int32_t i = 0; i < wholeRun; i += 16) lookUp(i);
    } else {
        std::int32_t i = 0;
        for (; i + 16 <= count; i += 16) lookUp(i);
        if (i < count) lookUp(count - 16);
    }
    if (stop < 0 || vmaxvq_u8(stops) == 0) return count;
    return stopAt(source, count, stop);
}

template <unsigned quarters = 0>
void chooseRoutines(unsigned wanted) {
    if constexpr (quarters < 15)
        if (wanted != quarters) return chooseRoutines<quarters + 1>(wanted);
    plannedWhole = lookupVectors<quarters, true>;
    plannedPart = lookupVectors<quarters, false>;
}

// Which quarters change a byte, made once per table.
__attribute__((noinline)) void makePlan(const std::uint8_t (&table)[256]) {
    unsigned quarters = 0;
    for (int i = 0; i < 256; ++i)
        if (table[i] != i) quarters |= 1u << (i / 64);
    chooseRoutines(quarters);
    plannedFrom = &table;
}

// A run that the plan's routines do not take: short, or the first of a
// table.
__attribute__((noinline)) std::int32_t lookupUnplanned(std::uint8_t* destination, const std::uint8_t* source,
                                                       std::int32_t count, const std::uint8_t (&table)[256],
                                                       int stop) {
    if (count < 16 || !vectorAllowed) return lookupEach(destination, source, count, table, stop);
    makePlan(table);
    return plannedPart(destination, source, count, stop);
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (plannedFrom == &table) {
        if (count == wholeRun) return plannedWhole(destination, source, count, stop);
        if (count >= 16) return plannedPart(destination, source, count, stop);
    }
    return lookupUnplanned(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) {
    plannedFrom = nullptr;  // a plan exists only where the vectors are allowed
    vectorAllowed = allowed;
    return vectorAllowed;
}

// One vector look-up only: nothing narrower to prefer.
bool preferNarrowLookup(int steps) { return steps == 0 && allowVectorLookup(true); }
