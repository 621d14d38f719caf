// Moving a run of bytes from a reading stream to a writing stream through
// a byte table, for the bytes whose read and write statements could
// neither reach the OS nor fail.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

// Does, for as many bytes as it can, exactly what a read statement on
// from, a table look-up and a write statement on to would do, and nothing
// else: it stops before the byte that would need a refill, a drain or a
// statement-end handler, before a Ctrl-Z that ends the input, and it moves
// nothing while a code is pending. lastByte gets the last byte read, as
// the read statement would leave it. Gives the number of bytes moved.
std::int32_t translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256],
                          std::uint8_t& lastByte);

// The table look-up over the bytes of source before its first stop byte
// (all count of them when there is none, or when stop is noStopByte),
// source and destination apart. Gives the number of bytes looked up. The
// destination's bytes from there up to count may be overwritten too.
constexpr int noStopByte = -1;
std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop);

// For the tests: whether translateBytes may take a vector look-up where the
// processor has one (it may by default) or must go byte by byte. Gives
// whether a vector look-up is taken from now on.
bool allowVectorLookup(bool allowed);

// For the tests: whether a vector look-up narrower than the widest the
// processor allows is taken instead of it, where the program has two (the
// Windows programs: 16-byte shuffles beneath 64-byte permutes). Gives
// whether that narrower one is taken from now on.
bool preferNarrowLookup(bool narrow);
