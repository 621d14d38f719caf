// The table look-up over a run, up to a stop byte, on IBM Z: the base
// instruction set's TRANSLATE (TR) looks up to 256 bytes in place through
// a 256-byte table, which is this look-up exactly, so a run is a move of
// its bytes to the destination (MVC) and a TR there; TRANSLATE AND TEST
// (TRT) finds the first stop byte, through a table that is zero but at the
// stop byte. A whole buffer takes one of each; a shorter run has its
// length put into the instructions by EXECUTE RELATIVE LONG (EXRL, z10),
// within the z196 baseline the compiler is built for.
//
// Why not the vector facility: it is no part of that baseline (z13 on), so
// it would need a run-time test, and a look-up through it takes eight
// VECTOR PERMUTEs (32 entries each) and the selects between them for every
// 16 bytes, near 20 instructions, where TR takes one for 256 bytes. TR's
// own cost grows with the bytes it translates, which a count of
// instructions does not show (docs/performance.md says what is known of
// it); it is the instruction the architecture has for this look-up, on
// every machine the programs run on.
#include "platform/lookup_each.h"
#include "platform/table_lookup.h"

namespace {

bool instructionsAllowed = true;

// The longest operand of MVC, TR and TRT.
constexpr std::int32_t longest = 256;

// TRT's function table: nonzero only at the stop byte it was made for.
// Made again only when the stop byte changes, which the value names: no
// address to go stale.
std::uint8_t stopFunction[256];
int functionFor = noStopByte;

__attribute__((noinline)) void makeStopFunction(int stop) {
    if (functionFor >= 0) stopFunction[functionFor] = 0;
    stopFunction[stop] = 1;
    functionFor = stop;
}

// Moves count bytes (1 to 256) to destination and translates them there.
inline void moveAndTranslate(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                             const std::uint8_t (&table)[256]) {
    if (count == longest) {
        asm("mvc 0(256,%[to]),0(%[from])\n\t"
            "tr 0(256,%[to]),0(%[table])"
            :
            : [to] "a"(destination), [from] "a"(source), [table] "a"(table)
            : "memory");
    } else {
        // EXRL ORs the register's low byte into the length field (the
        // length less one) of the instruction it executes.
        asm("exrl %[length],1f\n\t"
            "exrl %[length],2f\n\t"
            ".pushsection .text.lookup_translate_templates,\"ax\",@progbits\n\t.balign 2\n"
            "1:\tmvc 0(1,%[to]),0(%[from])\n"
            "2:\ttr 0(1,%[to]),0(%[table])\n\t"
            ".popsection"
            :
            : [length] "a"(count - 1), [to] "a"(destination), [from] "a"(source), [table] "a"(table)
            : "memory");
    }
}

// The place of the first stop byte among count bytes (1 to 256) of
// source, or count where there is none. TRT leaves the byte's address in
// register 1 and its function byte in the low byte of register 2, and
// leaves both as they were when every function byte is zero.
inline std::int32_t firstStop(const std::uint8_t* source, std::int32_t count) {
    register const std::uint8_t* found asm("r1") = source + count;
    register unsigned long function asm("r2") = 0;
    if (count == longest) {
        asm("trt 0(256,%[from]),0(%[table])"
            : "+d"(found), "+d"(function)
            : [from] "a"(source), [table] "a"(stopFunction)
            : "cc", "memory");
    } else {
        asm("exrl %[length],1f\n\t"
            ".pushsection .text.lookup_translate_templates,\"ax\",@progbits\n\t.balign 2\n"
            "1:\ttrt 0(1,%[from]),0(%[table])\n\t"
            ".popsection"
            : "+d"(found), "+d"(function)
            : [length] "a"(count - 1), [from] "a"(source), [table] "a"(stopFunction)
            : "cc", "memory");
    }
    return static_cast<std::int32_t>(found - source);
}

// Any run: pieces of up to 256 bytes, each first searched for the stop
// byte, so that the look-up ends before it. Out of line, so that a whole
// buffer's look-up needs no frame.
__attribute__((noinline)) std::int32_t lookupTranslate(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                             const std::uint8_t (&table)[256], int stop) {
    if (stop >= 0 && functionFor != stop) makeStopFunction(stop);
    std::int32_t done = 0;
    while (done < count) {
        std::int32_t piece = count - done < longest ? count - done : longest;
        if (stop >= 0) {
            const std::int32_t before = firstStop(source + done, piece);
            if (before < piece) {
                if (before > 0) moveAndTranslate(destination + done, source + done, before, table);
                return done + before;
            }
        }
        moveAndTranslate(destination + done, source + done, piece, table);
        done += piece;
    }
    return count;
}

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (__builtin_expect(!instructionsAllowed, 0)) return lookupEach(destination, source, count, table, stop);
    // A whole buffer, the run of nearly every call: the bytes after a stop
    // byte may be translated too, so the search comes after.
    if (count == longest && (stop < 0 || stop == functionFor)) {
        moveAndTranslate(destination, source, longest, table);
        return stop < 0 ? longest : firstStop(source, longest);
    }
    return lookupTranslate(destination, source, count, table, stop);
}

// The tests' byte-by-byte side: TR is in every processor, so nothing here
// depends on a run-time test, but the look-up of every other processor is
// checked against the same runs.
bool allowVectorLookup(bool allowed) {
    instructionsAllowed = allowed;
    return instructionsAllowed;
}

// One look-up of its own only: nothing narrower to prefer.
bool preferNarrowLookup(int steps) { return steps == 0 && allowVectorLookup(true); }

VectorLookupForms vectorLookupForms() {
    static const char* const needs[] = {"TR and TRT"};
    return {1, needs};
}
