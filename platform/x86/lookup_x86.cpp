// The table look-up over a run, up to a stop byte, in the programs on x86
// (Linux and Windows, 32- and 64-bit): 64-byte permutes where the
// processor and the system have AVX-512 VBMI (lookup_permute.cpp), else
// 32-byte shuffles where they have AVX2 (lookup_avx2.cpp), else 16-byte
// shuffles where the processor has SSSE3 (lookup_16.cpp, in VEX form with
// AVX), else one byte at a time. None keeps vectors on the stack, whose
// 32- and 64-byte alignment the Windows compilers do not keep
// (windows_vector_stack_test). Under valgrind, which gives its programs
// no AVX-512 (neither in cpuid's answer nor in the states that XGETBV
// reports saved), the AVX2 shuffles run where the processor has them.
#include <initializer_list>

#include "platform/lookup_each.h"
#include "platform/table_lookup.h"
#include "platform/x86/lookup_16.h"
#include "platform/x86/lookup_avx2.h"
#include "platform/x86/lookup_permute.h"

namespace {

// The first run of a table, and every run where the shuffles do not take
// it: the permutes, short runs, a processor without SSSE3. Out of line, so
// that the shuffles' runs reach their routine in one call.
__attribute__((noinline)) std::int32_t lookupOther(std::uint8_t* destination, const std::uint8_t* source,
                                                   std::int32_t count, const std::uint8_t (&table)[256],
                                                   int stop) {
    if (count >= 16) {
        std::int32_t looked = lookupPermute(destination, source, count, table, stop);
        if (looked < 0) looked = lookupAvx2(destination, source, count, table, stop);
        if (looked < 0) looked = lookup16(destination, source, count, table, stop);
        if (looked >= 0) return looked;
    }
    return lookupEach(destination, source, count, table, stop);
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    // The shuffles have a plan only where the look-ups before them did not
    // run: none is passed over. (The 32-byte routines take short runs too.)
    if (const LookupAvx2Routine routine = lookupAvx2Routine(count, table))
        return routine(destination, source, count, stop);
    if (count >= 16)
        if (const Lookup16Routine routine = lookup16Routine(count, table))
            return routine(destination, source, count, stop);
    return lookupOther(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) {
    // The shuffles' toggles drop their plan, which the permutes might now
    // take over.
    const bool wide = allowLookupPermute(allowed) | allowLookupAvx2(allowed);
    allowLookup16Vex(allowed);
    return allowLookup16(allowed) || wide;
}

namespace {

// The vector look-ups, widest first.
enum class Form { permutes, wideShuffles, vexShuffles, ssse3Shuffles };

// Takes form alone; gives whether the processor has it.
bool takeOnly(Form form) {
    const bool permutes = allowLookupPermute(form == Form::permutes);
    const bool wide = allowLookupAvx2(form == Form::wideShuffles);
    const bool vex = allowLookup16Vex(form == Form::vexShuffles);
    const bool narrow = allowLookup16(form == Form::vexShuffles || form == Form::ssse3Shuffles);
    switch (form) {
        case Form::permutes: return permutes;
        case Form::wideShuffles: return wide;
        case Form::vexShuffles: return vex && narrow;
        case Form::ssse3Shuffles: return narrow;
    }
    return false;
}

}  // namespace

// The forms, widest first, each by the steps beneath the widest of all
// (the permutes): steps 0 is the widest the processor has, steps 1 to 3
// take the shuffles alone, where the processor has them (else false).
// The tests make each one, and find out whether this processor has it.
bool preferNarrowLookup(int steps) {
    if (steps == 0) return allowVectorLookup(true);
    if (steps < 4 && takeOnly(Form(steps))) return true;
    allowVectorLookup(true);
    return false;
}

VectorLookupForms vectorLookupForms() {
    static const char* const needs[] = {"AVX-512 VBMI", "AVX2", "AVX", "SSSE3"};
    return {4, needs};
}
