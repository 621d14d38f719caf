// The rules of the read and write statements that the run of
// translated_run.cpp keeps as well: each written once, here, so that the
// statements and the run cannot come to differ.
#pragma once

#include <cstdint>

#include "platform/table_lookup.h"
#include "streams/text_stream.h"

// Whether a byte ends the input where it stands: a Ctrl-Z, which is left
// unread.
inline bool endsInput(std::uint8_t byte) { return ctrlZEndsInput && byte == ctrlZ; }

// The same rule as the table look-up's stop byte.
inline int inputStopByte() { return ctrlZEndsInput ? ctrlZ : noStopByte; }

// The end-of-input test's answer on a reading stream once a used-up buffer
// has been refilled: the refill brought nothing, or the next byte ends the
// input. A code that the refill left pending does not change the answer;
// the read statement finds it.
bool inputEndsAfterRefill(TextStream& stream);

// writeChar's store, made once any drain is made, also one that failed:
// the byte is then the first one in the emptied buffer.
inline void storeByte(TextStream& stream, std::uint8_t byte) {
    stream.bufferPtr[stream.bufferPos] = byte;
    ++stream.bufferPos;
}
