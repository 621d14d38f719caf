// The table look-up over a run of bytes, the one routine of the stream
// layer that each processor may do its own way: streams/translated_run.cpp
// calls it, and the processor's folder names the file that defines it
// (platform/lookup_words.cpp where the processor has no vector unit,
// platform/x86/lookup_linux.cpp, platform/s390x/lookup_translate.cpp, ...).
#pragma once

#include <cstdint>

// The table look-up over the bytes of source before its first stop byte
// (all count of them when there is none, or when stop is noStopByte),
// source and destination apart. Gives the number of bytes looked up. The
// destination's bytes from there up to count may be overwritten too.
// A table must hold the same bytes for as long as the program runs: the
// vector look-ups make their plan for a table once, at the first run
// through it, and know it by its address from then on. (The program's
// table is constant, and so are the tests' once made.)
// Never inlined into the run: the look-up is one routine of its own, which
// a profile tells apart from the stream layer around it.
constexpr int noStopByte = -1;
__attribute__((noinline)) std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop);

// For the tests: whether translateBytes may take a vector look-up where the
// processor has one (it may by default) or must go byte by byte. Gives
// whether a vector look-up is taken from now on.
bool allowVectorLookup(bool allowed);

// For the tests: takes the vector look-up that lies steps places beneath
// the widest the processor allows, in place of it, where the program has
// more than one (the Windows programs: 64-byte permutes, 32-byte shuffles,
// 16-byte shuffles in VEX form and in SSSE3 form); 0 takes the widest
// again. Gives whether that one is taken from now on (for 0, whether any
// vector look-up is).
bool preferNarrowLookup(int steps);
