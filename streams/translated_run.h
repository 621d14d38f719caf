// Moving the bytes of a reading stream to a writing stream through a byte
// table, in runs that do what the read and write statements of the body
// would do for those bytes, and make the same OS calls at the same points.
#pragma once

#include <cstdint>

#include "platform/table_lookup.h"
#include "streams/text_stream.h"

// Where a run leaves the body's steps (the end-of-input test, the read
// statement, the look-up, the write statement, a check after each
// statement) to go on.
enum class RunEnd : std::uint8_t {
    // At the end-of-input test of the next byte: the byte there needs a
    // step that the run does not take (a Ctrl-Z, a pending code, a
    // statement-end handler, a stream in another mode).
    atTest,
    // The end-of-input test has been made, with a refill, and answered
    // false, but that refill left a code pending (the read statement
    // comes next and fails), or the routine in the input's slot changed
    // a mode or a statement-end handler: the read statement comes next.
    atRead,
    // A byte's read statement and its write up to the check have been
    // made, and the drain before that write failed, or the routine in the
    // output's slot changed a mode or a statement-end handler: its check
    // comes next.
    atWriteCheck,
    // The end-of-input test has been made, with a refill, and answered
    // true.
    atInputEnd,
};

// Does, for as many bytes as it can, exactly what the body's steps do:
// moves the buffered input through the table into the output buffer, and
// where one buffer ends, refills or drains it through the stream's
// transfer handler just where the end-of-input test or the write would.
// It moves nothing while a code is pending, and stops before a Ctrl-Z
// that ends the input, on streams with a statement-end handler (a console
// must see every statement) and on streams in other modes; where a routine
// that it calls through a slot makes one of these so, it hands back at the
// step after that call. lastByte gets the last byte read, as the read
// statement would leave it.
RunEnd translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256], std::uint8_t& lastByte);
