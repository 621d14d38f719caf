// The table look-up one byte at a time: what every processor can do, and
// what the vector look-ups leave to it (short runs, processors without
// the instructions they need).
#pragma once

#include <cstdint>
#include <cstring>

// The bytes before the first stop byte (or all of them), one at a time.
inline std::int32_t lookupEach(std::uint8_t* destination, const std::uint8_t* source, std::int32_t count,
                        const std::uint8_t (&table)[256], int stop) {
    if (stop >= 0) {
        const void* found = std::memchr(source, stop, static_cast<std::size_t>(count));
        if (found != nullptr) count = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - source);
    }
    for (std::int32_t i = 0; i < count; ++i) destination[i] = table[source[i]];
    return count;
}

// Where the stop byte is in a run that a vector look-up found it in. Out
// of line, so that the look-up keeps no register across a call.
__attribute__((noinline)) inline std::int32_t stopAt(const std::uint8_t* source, std::int32_t count, int stop) {
    const void* found = std::memchr(source, stop, static_cast<std::size_t>(count));
    return static_cast<std::int32_t>(static_cast<const std::uint8_t*>(found) - source);
}
