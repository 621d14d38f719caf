// The table look-up of translateBytes in 64-byte permutes (AVX-512 VBMI),
// for the x86 programs, ahead of the shuffles of lookup_avx2.h and
// lookup_16.h.
// Nothing of it is kept on the stack: the four table registers and the
// few others fit in registers on both targets, so the stack's 16-byte
// alignment is enough.
#pragma once

#include <cstdint>

// What translateBytes does, for any count. Gives -1, having done nothing,
// where the processor or the OS lacks AVX-512 VBMI or the look-up is not
// allowed; asked of the processor once.
std::int32_t lookupPermute(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                           const std::uint8_t (&table)[256], int stop);

// Whether lookupPermute may run from now on (it may by default); gives
// whether it does.
bool allowLookupPermute(bool allowed);
