// The table look-up of translateBytes in 16-byte shuffles (SSSE3, in the
// VEX encoding where the processor has AVX), for the programs on
// processors without AVX2. Their stack is 16-byte aligned (the start-up
// code and startProgram align it, GCC keeps it so), enough for these
// registers.
#pragma once

#include <cstdint>

// What translateBytes does, for a count of 16 or more. Gives -1, having
// done nothing, where the processor has no SSSE3 or the look-up is not
// allowed; asked of the processor once.
std::int32_t lookup16(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                      const std::uint8_t (&table)[256], int stop);

// The routine lookup16 takes for a run of count bytes (16 or more) of the
// table, once it has made its plan for that table (at its first run, where
// the processor has SSSE3 and the look-up is allowed); else none. So that
// the caller makes the one call, without lookup16's own between.
using Lookup16Routine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);
Lookup16Routine lookup16Routine(std::int32_t count, const std::uint8_t (&table)[256]);

// Whether lookup16 may run from now on (it may by default); gives whether
// it does.
bool allowLookup16(bool allowed);

// Whether lookup16 may take its VEX form where the processor has AVX (it
// may by default) or must keep to the SSSE3 encoding; gives whether it
// takes the VEX form from now on.
bool allowLookup16Vex(bool allowed);
