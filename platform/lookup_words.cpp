// The table look-up over a run, up to a stop byte, where the processor's
// baseline has no vector unit: a word at a time (lookup_words.h).
#include "platform/lookup_words.h"

#include "platform/lookup_each.h"

#include "platform/table_lookup.h"

namespace {

bool wordsAllowed = true;

}  // namespace

std::int32_t translateBytes(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                            const std::uint8_t (&table)[256], int stop) {
    if (__builtin_expect(!wordsAllowed, 0)) return lookupEach(destination, source, count, table, stop);
    return lookupWords(destination, source, count, table, stop);
}

// The tests' two sides: the words, and the bytes one at a time. (The
// words' loop is what the tests call the vector look-up.)
bool allowVectorLookup(bool allowed) {
    wordsAllowed = allowed;
    return wordsAllowed;
}

// One look-up of its own only: nothing narrower to prefer.
bool preferNarrowLookup(int steps) { return steps == 0 && allowVectorLookup(true); }

VectorLookupForms vectorLookupForms() {
    static const char* const needs[] = {"words"};
    return {1, needs};
}
