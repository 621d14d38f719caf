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

// The end-of-input test's answer on a reading stream, once any refill the
// test makes is made: the buffer holds nothing, or its next byte ends the
// input. Asked at every test, not only after a refill: a Ctrl-Z can stand
// anywhere in the buffer. Where the next byte is that Ctrl-Z, it gives
// back what the buffer holds after it, where the input has a position that
// can be set (the input's position moves back); where that is refused, it
// leaves the refusal's code pending (the check after the loop finds it),
// and still answers true. A code that a refill left pending does not
// change the answer; the read statement finds it.
bool inputEndsAfterRefill(TextStream& stream);

// writeChar's store, once any drain it needed is made. A drain that
// failed ends what the stream writes to its handle: the byte is dropped,
// not kept in the emptied buffer for a later flush to write where the
// failed write should have gone (in place, over a byte not yet read; in
// another file, out of its order). The code is pending, so the check after the
// write finds the failure.
inline void storeByte(TextStream& stream, std::uint8_t byte) {
    if (pendingIoResult != 0) return;
    stream.bufferPtr[stream.bufferPos] = byte;
    ++stream.bufferPos;
}
