// The table look-up over a run, up to a stop byte, in the Linux programs on
// x86: the AVX2 shuffles where the processor has them (lookup_avx2.cpp),
// else one byte at a time.
#include "platform/lookup_each.h"
#include "platform/table_lookup.h"
#include "platform/x86/lookup_avx2.h"

namespace {

// The first run of a table, and every run that the shuffles do not take.
// Out of line, so that the planned runs reach their routine in one call.
__attribute__((noinline)) std::int32_t lookupUnplanned(std::uint8_t* destination, const std::uint8_t* source,
                                                       std::int32_t count, const std::uint8_t (&table)[256],
                                                       int stop) {
    // A short run makes no plan.
    if (count >= 32) {
        const std::int32_t looked = lookupAvx2(destination, source, count, table, stop);
        if (looked >= 0) return looked;
    }
    return lookupEach(destination, source, count, table, stop);
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (const LookupAvx2Routine routine = lookupAvx2Routine(count, table))
        return routine(destination, source, count, stop);
    return lookupUnplanned(destination, source, count, table, stop);
}

bool allowVectorLookup(bool allowed) { return allowLookupAvx2(allowed); }

// One vector look-up only: nothing narrower to prefer.
bool preferNarrowLookup(int steps) { return steps == 0 && allowVectorLookup(true); }
