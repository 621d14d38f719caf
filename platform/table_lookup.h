// The table look-up over a run of bytes, the one routine of the stream
// layer that each processor may do its own way: streams/translated_run.cpp
// calls it, and the processor's folder names the file that defines it
// (platform/lookup_words.cpp where the processor has no vector unit,
// platform/x86/lookup_x86.cpp, platform/s390x/lookup_translate.cpp, ...;
// the vector look-ups fill the frame of platform/vector_lookup.h).
#pragma once

#include <cstdint>

// The table look-up over the bytes of source before its first stop byte
// (all count of them when there is none, or when stop is noStopByte),
// source and destination apart. Gives the number of bytes looked up. The
// destination's bytes from there up to count may be overwritten too, and
// none outside those count bytes.
// What it reads: source's count bytes, and at most the rest of the aligned
// words (std::uintptr_t) that hold the first and the last of them, up to
// a word less a byte before the run and after it (the word loop of
// platform/lookup_words.h loads whole words). An aligned word never
// crosses a page, so those bytes are there to read, but a caller's buffer
// must allow them: the streams' buffers lie inside their aligned records,
// whereas a tight heap buffer would have a memory checker flag the loads.
// The vector look-ups read no byte outside the run.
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

// For the tests: takes the look-up that vectorLookupForms() lists at
// steps (below) alone, in place of the widest the processor allows, where
// the program has more than one (the x86 programs: 64-byte permutes,
// 32-byte shuffles, 16-byte shuffles in VEX form and in SSSE3 form;
// 32-bit ARM: NEON, then the words); 0 takes the widest again. Gives
// whether that one is taken from now on: false where the processor lacks
// it (for 0, whether any look-up but byte by byte is taken).
bool preferNarrowLookup(int steps);

// For the tests: the look-ups of translateBytes other than byte by byte
// that this program has, widest first (preferNarrowLookup's steps), each
// named by what it needs of the processor, which may lack it.
struct VectorLookupForms {
    int count;
    const char* const* needs;
};
VectorLookupForms vectorLookupForms();
