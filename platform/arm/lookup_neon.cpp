// The table look-up over a run, up to a stop byte, on 32-bit ARM: where
// the processor has NEON (Advanced SIMD, which the armhf baseline, ARMv7-A
// with VFPv3-D16, does not promise), 16 bytes at a time through vtbx, each
// a look-up of 8 bytes in 32 entries of the table held in four registers
// (an index of 32 or more leaves its byte as it is); else a word at a time
// (platform/lookup_words.h). Which, the kernel tells in its hardware
// capability bits (AT_HWCAP), asked once: NEON in them means both the
// processor's and the kernel's saving of its registers.
//
// The table goes in eighths of 32 entries; those before the first that
// changes a byte and after the last are left out (this program's first
// three). Each eighth takes its bytes by the index less its first entry,
// so that its own bytes come to 0 to 31 and all others to 32 or more.
//
// The soft-float programs (armel) have no NEON registers in their calling
// convention, and GCC no NEON intrinsics for them: processor.cmake gives
// them platform/lookup_words.cpp instead of this file.
#include "platform/lookup_words.h"
#include "platform/vector_lookup.h"

#ifndef __ARM_PCS_VFP
#error "the soft-float programs take platform/lookup_words.cpp (processor.cmake)"
#endif

#include <arm_neon.h>
#include <sys/auxv.h>

#include <cstring>

namespace {

enum class Neon : std::uint8_t { unknown, no, yes };
Neon neon = Neon::unknown;

bool neonInProcessor() { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }

bool neonUsable() {
    if (neon == Neon::unknown) neon = neonInProcessor() ? Neon::yes : Neon::no;
    return neon == Neon::yes;
}

constexpr int eighths = 8;

// The eighths of the table from the first that changes a byte to the last
// (those between that change none cost a look-up, and give the bytes
// back), and the first entry of the first of them in every byte; made once
// per table address (the tables are constant, platform/table_lookup.h).
struct alignas(16) LookupPlan {
    std::uint8_t entries[eighths][32];
    std::uint8_t first[16];
};
LookupPlan plan;

// The code that uses NEON, built for it (lambdas included); reached only
// where neonUsable() says so.
#pragma GCC push_options
#pragma GCC target("fpu=neon")

// An eighth's look-up of the 16 bytes of out, eight at a time, by their
// indexes: its entries loaded into four registers in a row, as vtbx wants
// them, in one instruction where they are used. (Held for a whole run,
// five eighths and the rest leave the compiler too few registers, and it
// moves them about and to the stack for every vector.)
inline void lookUpEighth(int slot, uint8x16_t& out, uint8x16_t index) {
    asm("vld1.8 {d28-d31}, [%[entries]]\n\t"
        "vtbx.8 %e[out], {d28-d31}, %e[index]\n\t"
        "vtbx.8 %f[out], {d28-d31}, %f[index]"
        : [out] "+w"(out)
        : [entries] "r"(plan.entries[slot]), "m"(plan.entries[slot]), [index] "w"(index)
        : "d28", "d29", "d30", "d31");
}

// A run of 16 bytes or more through the plan's slots eighths
// (vector_lookup::eachVector says how whole and the other runs go). Each
// eighth takes the index less 32 from the one before.
template <int slots, bool whole>
std::int32_t lookupVectors(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                           std::int32_t count, int stop) {
    if (whole) count = vector_lookup::wholeRun;
    const uint8x16_t first = vld1q_u8(plan.first);
    const uint8x16_t step = vdupq_n_u8(32);
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at.
    const uint8x16_t stopByte = vdupq_n_u8(static_cast<std::uint8_t>(stop));
    uint8x16_t stops = vdupq_n_u8(0);
    const auto lookUp = [&](std::int32_t at) {
        const uint8x16_t in = vld1q_u8(source + at);
        stops = vorrq_u8(stops, vceqq_u8(in, stopByte));
        uint8x16_t index = vsubq_u8(in, first);
        uint8x16_t out = in;
        for (int slot = 0; slot < slots; ++slot) {
            lookUpEighth(slot, out, index);
            if (slot + 1 < slots) index = vsubq_u8(index, step);
        }
        vst1q_u8(destination + at, out);
        // One vector after the other, each compare made at once: left to
        // itself, the compiler loads a whole buffer's vectors first, and
        // holds them on the stack.
        asm volatile("" : "+w"(stops) : : "memory");
    };
    vector_lookup::eachVector<16, whole, std::int32_t>(count, lookUp, [](std::int32_t at) { return at + 16; });
    const uint64x2_t found = vreinterpretq_u64_u8(stops);
    if (stop < 0 || (vgetq_lane_u64(found, 0) | vgetq_lane_u64(found, 1)) == 0) return count;
    return stopAt(source, count, stop);
}

#pragma GCC pop_options

template <int slots = 0>
void chooseRoutines(int wanted, vector_lookup::Plan& routines) {
    if constexpr (slots < eighths)
        if (wanted != slots) return chooseRoutines<slots + 1>(wanted, routines);
    routines.whole = lookupVectors<slots, true>;
    routines.part = lookupVectors<slots, false>;
}

struct NeonForm {
    static constexpr std::int32_t width = 16;
    static bool usable() { return neonUsable(); }
    // Fills the plan for a table. Once per table, so out of the way.
    __attribute__((noinline)) static void makePlan(const std::uint8_t (&table)[256], vector_lookup::Plan& routines) {
        int lowest = eighths, highest = -1;
        for (int i = 0; i < 256; ++i)
            if (table[i] != i) {
                if (lowest == eighths) lowest = i / 32;
                highest = i / 32;
            }
        const int slots = highest < lowest ? 0 : highest - lowest + 1;
        if (slots > 0) std::memcpy(plan.entries, table + 32 * lowest, 32 * std::size_t(slots));
        std::memset(plan.first, 32 * (lowest % eighths), sizeof plan.first);
        chooseRoutines(slots, routines);
    }
    // Short runs, and a processor without NEON: the words.
    static std::int32_t fallback(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                                 const std::uint8_t (&table)[256], int stop) {
        return lookupWords(destination, source, count, table, stop);
    }
};

using Lookup = vector_lookup::OneVectorLookup<NeonForm>;

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    return Lookup::translate(destination, source, count, table, stop);
}

// The tests' sides of the run-time test: allowed, NEON where the kernel
// tells of it, else the words; not allowed, one byte at a time.
bool allowVectorLookup(bool allowed) {
    neon = Neon::unknown;
    return Lookup::allow(allowed);
}

// Beneath NEON, the words, as on a processor without it.
bool preferNarrowLookup(int steps) {
    allowVectorLookup(true);
    if (steps == 0) return true;
    if (steps > 1) return false;
    neon = Neon::no;
    return true;
}

VectorLookupForms vectorLookupForms() {
    static const char* const needs[] = {"NEON", "words"};
    return {2, needs};
}
