// The table look-up over a run, up to a stop byte, in the Windows
// programs: 64-byte permutes where the processor and the system have
// AVX-512 VBMI (lookup_permute.cpp), else 16-byte shuffles where the
// processor has SSSE3 (lookup_16.cpp, in VEX form with AVX), else one byte
// at a time. Neither keeps vectors on the stack, whose 32- and 64-byte
// alignment the Windows compilers do not keep.
#include "platform/lookup_each.h"
#include "platform/table_lookup.h"
#include "platform/x86/lookup_16.h"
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
        if (looked < 0) looked = lookup16(destination, source, count, table, stop);
        if (looked >= 0) return looked;
    }
    return lookupEach(destination, source, count, table, stop);
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    // The shuffles have a plan only where the permutes did not run: no
    // permute is passed over.
    if (count >= 16)
        if (const Lookup16Routine routine = lookup16Routine(count, table))
            return routine(destination, source, count, stop);
    return lookupOther(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) {
    // The shuffles' toggles drop their plan, which the permutes might now
    // take over.
    const bool wide = allowLookupPermute(allowed);
    allowLookup16Vex(allowed);
    return allowLookup16(allowed) || wide;
}

// The narrowest vector look-up beneath the widest: the shuffles in their
// SSSE3 encoding, beneath the permutes or the same shuffles in VEX form.
// (So a processor with AVX-512 VBMI tests the permutes and the SSSE3 form,
// one with AVX only the two forms of the shuffles.)
bool preferNarrowLookup(bool narrow) {
    // Left as it is otherwise: allowVectorLookup sets them all.
    if (!narrow) return false;
    const bool wider = allowLookupPermute(true) | allowLookup16Vex(true);
    allowLookupPermute(false);
    allowLookup16Vex(false);
    return wider && allowLookup16(true);
}
