// The table look-up of translateBytes in 32-byte shuffles (AVX2), on Linux
// and Windows x86 (lookup_avx2.cpp, lookup_x86.cpp).
#pragma once

#include <cstdint>

// The routine for a run of count bytes of the table, once lookupAvx2 has
// made its plan for that table; else none. Its routines take runs of every
// length, so the caller makes the one call.
using LookupAvx2Routine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);
LookupAvx2Routine lookupAvx2Routine(std::int32_t count, const std::uint8_t (&table)[256]);

// What translateBytes does, for any count; the first call for a table
// makes its plan. Gives -1, having done nothing, where the processor or the
// OS lacks AVX2 or the look-up is not allowed; asked of the processor once.
std::int32_t lookupAvx2(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                        const std::uint8_t (&table)[256], int stop);

// Whether lookupAvx2 may run from now on (it may by default); gives
// whether it does.
bool allowLookupAvx2(bool allowed);
