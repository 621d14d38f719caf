// The table look-up over a run, up to a stop byte, on 64-bit POWER: 16
// bytes at a time through VECTOR PERMUTE (vperm), which picks each byte
// from 32 by the low five bits of its index. A half of the table (128
// entries) is four such pairs of vectors; the bytes' bits 5 and 6 select
// among the four results, and bit 7 between the halves. A half that
// changes only a few bytes skips the permutes: a compare and a select for
// each of its bytes instead (this program's low half, which changes 0x60
// and 0x7C), and one that changes none costs nothing. VMX and VSX are
// in every processor of the ppc64el baseline (POWER8), so no run-time test.
//
// The vectors are loaded and stored by lxvd2x and stxvd2x as they stand:
// on a little-endian machine those leave the bytes of each doubleword in
// reverse order in the register (byte j of the register holds byte j ^ 7 of
// memory), and the store puts them back. Everything between works byte by
// byte, but for vperm's index, which counts the register's bytes: the
// plan holds each 16 entries of the table in the same order, so the index
// finds its entry all the same, and no load or store needs a swap.
#include <altivec.h>

#include <cstring>

#include "platform/vector_lookup.h"

namespace {

using Bytes = __vector unsigned char;
using SignedBytes = __vector signed char;

constexpr int mostSingles = 4;
// How the table is applied, made once per table address (the tables are
// constant, platform/table_lookup.h): its 16 vectors in the registers'
// byte order, and a compare and a select for each byte of a half that
// changes only a few (this program's low half changes two), at most
// mostSingles in all.
struct alignas(16) LookupPlan {
    std::uint8_t vectors[16][16];
    std::uint8_t singleFrom[mostSingles][16];
    std::uint8_t singleTo[mostSingles][16];
    std::uint8_t above[16];  // 0xBF in every byte: bit 6 of a byte of the high half
    int singles;
};
LookupPlan plan;

// The 16 bytes at base + offset as they stand (above). The loads and the
// stores keep their order, one vector after the other: the source is not
// written in a run, and a store tells that it writes memory. (Left to
// itself, the compiler runs the vectors of a buffer into one another and
// needs more registers than the volatile ones, which it must save first.)
inline Bytes load(const std::uint8_t* base, long offset) {
    Bytes v;
    asm volatile("lxvd2x %x0,%1,%2" : "=v"(v) : "b"(base), "r"(offset));
    return v;
}

inline void store(std::uint8_t* base, long offset, Bytes v) {
    asm volatile("stxvd2x %x0,%1,%2" : : "v"(v), "b"(base), "r"(offset) : "memory");
}

// vperm as the instruction has it: byte j of the result is byte (index & 31)
// of low and high together, counted in the registers' order. (The
// compiler's vec_perm counts in memory order, and on a little-endian
// machine pays an instruction for it every time.)
inline Bytes permute(Bytes low, Bytes high, Bytes index) {
    Bytes out;
    asm("vperm %0,%1,%2,%3" : "=v"(out) : "v"(low), "v"(high), "v"(index));
    return out;
}

// 0xFF where the byte has bit 7 set.
inline Bytes topBit(Bytes bytes) {
    return reinterpret_cast<Bytes>(vec_cmplt(reinterpret_cast<SignedBytes>(bytes), SignedBytes{}));
}

// One half's entry for each byte: bits 0 to 4 pick from a pair, bit 5 and
// bit 6 between the pairs.
inline Bytes fromHalf(Bytes in, Bytes bit5, Bytes bit6, Bytes r0, Bytes r1, Bytes r2, Bytes r3, Bytes r4, Bytes r5,
                      Bytes r6, Bytes r7) {
    const Bytes low = vec_sel(permute(r0, r1, in), permute(r2, r3, in), bit5);
    const Bytes high = vec_sel(permute(r4, r5, in), permute(r6, r7, in), bit5);
    return vec_sel(low, high, bit6);
}

// The count of a run whose vectors found the stop byte at stops (or not).
inline std::int32_t runLength(Bytes stops, const std::uint8_t* source, std::int32_t count, int stop) {
    if (stop < 0 || vec_all_eq(stops, Bytes{})) return count;
    return stopAt(source, count, stop);
}

// The next vector's offset. (Hidden from the compiler, which would
// otherwise hold every offset of a whole buffer in a register of its own.)
inline long next(long offset) {
    offset += 16;
    asm("" : "+r"(offset));
    return offset;
}

// A run of 16 bytes or more (vector_lookup::eachVector says how whole and
// the other runs go). (The plan's vectors are named one by one: the
// compiler keeps an array of them in memory and loads it again for every
// vector.)
template <bool denseLow, bool denseHigh, int singles, bool whole>
std::int32_t lookupRun(std::uint8_t* __restrict destination, const std::uint8_t* __restrict source,
                       std::int32_t count, int stop) {
    if (whole) count = vector_lookup::wholeRun;
    const auto row = [](int i) { return load(plan.vectors[i], 0); };
    Bytes r0, r1, r2, r3, r4, r5, r6, r7, h0, h1, h2, h3, h4, h5, h6, h7;
    if (denseLow) r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3), r4 = row(4), r5 = row(5), r6 = row(6), r7 = row(7);
    if (denseHigh)
        h0 = row(8), h1 = row(9), h2 = row(10), h3 = row(11), h4 = row(12), h5 = row(13), h6 = row(14), h7 = row(15);
    const auto from = [](int i) { return load(plan.singleFrom[i], 0); };
    const auto to = [](int i) { return load(plan.singleTo[i], 0); };
    Bytes f0, f1, f2, f3, t0, t1, t2, t3;
    if (singles > 0) f0 = from(0), t0 = to(0);
    if (singles > 1) f1 = from(1), t1 = to(1);
    if (singles > 2) f2 = from(2), t2 = to(2);
    if (singles > 3) f3 = from(3), t3 = to(3);
    const Bytes above = load(plan.above, 0);
    // Without a stop byte the compares are made all the same, and their
    // result is not looked at.
    const Bytes stopByte = vec_splats(static_cast<unsigned char>(stop));
    Bytes stops = Bytes{};
    const auto lookUp = [&](long at) {
        const Bytes in = load(source, at);
        Bytes out = in;
        if (denseLow || denseHigh) {
            const Bytes bit5 = topBit(vec_sl(in, vec_splats(static_cast<unsigned char>(2))));
            // Where only the high half is dense, bit 6 of its bytes is a
            // compare.
            const Bytes bit6 = denseLow ? topBit(vec_add(in, in)) : reinterpret_cast<Bytes>(vec_cmpgt(in, above));
            const Bytes bit7 = topBit(in);
            Bytes low = in, high = in;
            if (denseLow) low = fromHalf(in, bit5, bit6, r0, r1, r2, r3, r4, r5, r6, r7);
            if (denseHigh) high = fromHalf(in, bit5, bit6, h0, h1, h2, h3, h4, h5, h6, h7);
            out = vec_sel(low, high, bit7);
        }
        const auto single = [&](Bytes f, Bytes t) { out = vec_sel(out, t, reinterpret_cast<Bytes>(vec_cmpeq(in, f))); };
        if (singles > 0) single(f0, t0);
        if (singles > 1) single(f1, t1);
        if (singles > 2) single(f2, t2);
        if (singles > 3) single(f3, t3);
        store(destination, at, out);
        stops = vec_or(stops, reinterpret_cast<Bytes>(vec_cmpeq(in, stopByte)));
        // Made here: left to the end, the compare would keep every input
        // vector of the run in a register, or on the stack.
        asm("" : "+v"(stops));
    };
    vector_lookup::eachVector<16, whole, long>(count, lookUp, next);
    return runLength(stops, source, count, stop);
}

// The routines for a plan: the count of single bytes is built in.
template <bool denseLow, bool denseHigh, int singles = 0>
void chooseRoutines(int count, vector_lookup::Plan& routines) {
    if constexpr (singles < mostSingles)
        if (count > singles) return chooseRoutines<denseLow, denseHigh, singles + 1>(count, routines);
    routines.whole = lookupRun<denseLow, denseHigh, singles, true>;
    routines.part = lookupRun<denseLow, denseHigh, singles, false>;
}

struct Permutes : vector_lookup::BaselineForm {
    static constexpr std::int32_t width = 16;
    // Fills the plan for a table: entry i ^ 7 of each 16 at place i (the
    // registers' order, above), which is each eight bytes turned round. Once
    // per table, so out of the way; a word at a time, as it counts in a short
    // run's figures.
    __attribute__((noinline)) static void makePlan(const std::uint8_t (&table)[256], vector_lookup::Plan& routines) {
        int changed[2] = {0, 0};
        for (int i = 0; i < 256; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, table + i, sizeof word);
            const std::uint64_t turned = __builtin_bswap64(word);
            std::memcpy(&plan.vectors[i / 16][i % 16], &turned, sizeof turned);
            // The eight bytes i to i + 7 as they stand in a little-endian
            // word; past mostSingles a half's count no longer matters.
            if (changed[i / 128] <= mostSingles && word != 0x0706050403020100u + std::uint64_t(i) * 0x0101010101010101u)
                for (int j = i; j < i + 8; ++j) changed[j / 128] += table[j] != j;
        }
        std::memset(plan.above, 0xBF, sizeof plan.above);
        bool dense[2] = {changed[0] > mostSingles, changed[1] > mostSingles};
        // Two sparse halves that change more bytes than there are singles:
        // the one with more of them goes through the rows.
        if (!dense[0] && !dense[1] && changed[0] + changed[1] > mostSingles) dense[changed[1] >= changed[0]] = true;
        plan.singles = 0;
        for (int half = 0; half < 2; ++half) {
            if (dense[half]) continue;
            for (int i = 128 * half; i < 128 * half + 128; ++i)
                if (table[i] != i) {
                    std::memset(plan.singleFrom[plan.singles], i, 16);
                    std::memset(plan.singleTo[plan.singles], table[i], 16);
                    ++plan.singles;
                }
        }
        if (dense[0])
            dense[1] ? chooseRoutines<true, true>(plan.singles, routines)
                     : chooseRoutines<true, false>(plan.singles, routines);
        else
            dense[1] ? chooseRoutines<false, true>(plan.singles, routines)
                     : chooseRoutines<false, false>(plan.singles, routines);
    }
};

using Lookup = vector_lookup::OneVectorLookup<Permutes>;

}  // namespace

CP_ONE_VECTOR_LOOKUP(Lookup, "VMX")
