// The table look-up over a run, up to a stop byte, where the processor has
// no vector look-up of its own here: one byte at a time.
#include "platform/lookup_each.h"
#include "platform/table_lookup.h"

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    return lookupEach(destination, source, count, table, stop);
}

bool allowVectorLookup(bool) { return false; }

bool preferNarrowLookup(int) { return false; }
