// The frame that the processors' vector look-ups share (the table look-up
// of platform/table_lookup.h): the plan kept by the table's address, the
// dispatch of translateBytes to the plan's routines, the first run of a
// table, the tests' switch, and the loop over a run's vectors. A folder's
// file fills it with what is its own: its routines, how it plans for a
// table, whether the processor has its instructions, and the look-up of
// the runs its vectors do not take.
#pragma once

#include <cstdint>

#include "platform/lookup_each.h"
#include "platform/table_lookup.h"

namespace vector_lookup {

// The length of nearly every run: a whole buffer.
constexpr std::int32_t wholeRun = 256;

// A run of count bytes through the table that the plan was made for.
using Routine = std::int32_t (*)(std::uint8_t*, const std::uint8_t*, std::int32_t, int);

// The routines chosen for one table, and that table: made once per table
// address, which names the table's contents (the tables are constant,
// platform/table_lookup.h).
struct Plan {
    const std::uint8_t (*table)[256] = nullptr;
    Routine whole = nullptr;  // runs of wholeRun bytes
    Routine part = nullptr;   // the others that the routines take

    // The routine for a run of count bytes of table where the plan is
    // that table's, else none. A plan has both routines: told so, the
    // caller's test of what it gets goes.
    Routine routineFor(std::int32_t count, const std::uint8_t (&of)[256]) const {
        if (table != &of) return nullptr;
        const Routine routine = count == wholeRun ? whole : part;
        if (routine == nullptr) __builtin_unreachable();
        return routine;
    }
};

// Each vector of a run of count bytes (at least width of them), lookUp
// given its offset, step giving the next offset from one. whole says the
// run is a whole buffer, the run of nearly every call, which goes
// straight through, with no loop test and no tail. In another run the
// last vector overlaps the one before: the same bytes again give the same
// results, and the two buffers are apart. So all count bytes are looked
// up, also those after a stop byte; only the count the caller returns is
// the run's.
template <std::int32_t width, bool whole, class Offset, class LookUp, class Step>
__attribute__((always_inline)) inline void eachVector(std::int32_t count, LookUp&& lookUp, Step&& step) {
    Offset at = 0;
    if (whole) {
#pragma GCC unroll 16
        for (int n = 0; n < wholeRun / width; ++n) {
            lookUp(at);
            at = step(at);
        }
    } else {
        for (; at + width <= count; at = step(at)) lookUp(at);
        if (at < count) lookUp(count - width);
    }
}

// What most forms take: instructions that every processor of the
// baseline has, and the runs they do not take one byte at a time.
struct BaselineForm {
    static bool usable() { return true; }
    static std::int32_t fallback(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                                 const std::uint8_t (&table)[256], int stop) {
        return lookupEach(destination, source, count, table, stop);
    }
};

// A processor's one vector look-up in the frame. Form gives:
//   width: the bytes of a vector, the shortest run that the routines take;
//   usable(): whether the processor and the system let the routines run;
//   makePlan(table, plan): the plan's routines for a table (and whatever
//     else of the plan is the folder's own);
//   fallback(destination, source, count, table, stop): the look-up of the
//     runs that the vectors do not take, where they are allowed.
// Where the tests forbid the vectors, every run goes one byte at a time.
template <class Form>
struct OneVectorLookup {
    static inline Plan plan;
    static inline bool allowed = true;

    // translateBytes: the planned runs reach their routine in one call.
    __attribute__((always_inline)) static std::int32_t translate(std::uint8_t* destination,
                                                                 const std::uint8_t* source, std::int32_t count,
                                                                 const std::uint8_t (&table)[256], int stop) {
        if (plan.table == &table) {
            if (count == wholeRun) return plan.whole(destination, source, count, stop);
            if (count >= Form::width) return plan.part(destination, source, count, stop);
        }
        return unplanned(destination, source, count, table, stop);
    }

    // A run that the plan's routines do not take: short, the first of a
    // table, or on a processor without the instructions. Out of line, so
    // that the planned runs keep no frame for it.
    __attribute__((noinline)) static std::int32_t unplanned(std::uint8_t* destination, const std::uint8_t* source,
                                                            std::int32_t count, const std::uint8_t (&table)[256],
                                                            int stop) {
        if (!allowed) return lookupEach(destination, source, count, table, stop);
        if (count < Form::width || !Form::usable()) return Form::fallback(destination, source, count, table, stop);
        Form::makePlan(table, plan);
        plan.table = &table;
        return plan.part(destination, source, count, stop);
    }

    // allowVectorLookup.
    static bool allow(bool allowedNow) {
        plan.table = nullptr;  // a plan exists only where the vectors are allowed
        allowed = allowedNow;
        return allowed;
    }
};

// preferNarrowLookup of a program with one look-up of its own: nothing
// narrower to prefer.
inline bool onlyTheWidest(int steps) { return steps == 0 && allowVectorLookup(true); }

}  // namespace vector_lookup

// The seam of platform/table_lookup.h for a program whose one look-up is
// Lookup (a OneVectorLookup), which needs what need names of the processor.
#define CP_ONE_VECTOR_LOOKUP(Lookup, need)                                                                   \
    std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,   \
                                const std::uint8_t (&table)[256], int stop) {                                \
        return Lookup::translate(destination, source, count, table, stop);                                   \
    }                                                                                                        \
    bool allowVectorLookup(bool allowed) { return Lookup::allow(allowed); }                                  \
    bool preferNarrowLookup(int steps) { return vector_lookup::onlyTheWidest(steps); }                       \
    VectorLookupForms vectorLookupForms() {                                                                  \
        static const char* const needs[] = {need};                                                           \
        return {1, needs};                                                                                   \
    }
