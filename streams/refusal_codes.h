// The code that a stream operation leaves on a stream whose mode it does not
// serve, for every mode.
//
// Each operation names the modes it refuses for a reason of their own and
// calls every other one "not open" (103): the end-of-input test names a
// stream open for writing (104), the read check also one open for
// appending (104); writeChar names only a closed stream (103) and gives
// "not open for output" (105) for every other, while the other writes and
// flushStream name only a stream open for reading (105). So the three modes
// that the streams here have (closed, reading, writing) give the same codes
// to every operation, and readWrite and appending, which no stream here
// ever has, give different codes to different operations.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

enum class Refusing : std::uint8_t { endOfInputTest, readCheck, writeChar, otherOutput };

namespace refusal {

constexpr std::uint16_t served = 0;  // the operation's own mode: never asked

struct Codes {
    StreamMode mode;
    std::uint16_t byOperation[4];  // by Refusing
};

// endOfInputTest, readCheck, writeChar, otherOutput
constexpr Codes table[] = {
    {StreamMode::closed, {ioNotOpen, ioNotOpen, ioNotOpen, ioNotOpen}},
    {StreamMode::reading, {served, served, ioNotOpenForOutput, ioNotOpenForOutput}},
    {StreamMode::writing, {ioNotOpenForInput, ioNotOpenForInput, served, served}},
    {StreamMode::readWrite, {ioNotOpen, ioNotOpen, ioNotOpenForOutput, ioNotOpen}},
    {StreamMode::appending, {ioNotOpen, ioNotOpenForInput, ioNotOpenForOutput, ioNotOpen}},
};
// For a value that is no mode at all: each operation's code for a mode it
// does not name.
constexpr std::uint16_t otherwise[] = {ioNotOpen, ioNotOpen, ioNotOpenForOutput, ioNotOpen};

}  // namespace refusal

constexpr std::uint16_t refusalCode(StreamMode mode, Refusing operation) {
    for (const refusal::Codes& row : refusal::table)
        if (row.mode == mode) return row.byOperation[static_cast<int>(operation)];
    return refusal::otherwise[static_cast<int>(operation)];
}
