// Moving a run of bytes from a reading stream to a writing stream through
// a byte table, for the bytes whose read and write statements could
// neither reach the OS nor fail.
#pragma once

#include <cstdint>

#include "platform/table_lookup.h"
#include "streams/text_stream.h"

// Does, for as many bytes as it can, exactly what a read statement on
// from, a table look-up and a write statement on to would do, and nothing
// else: it stops before the byte that would need a refill, a drain or a
// statement-end handler, before a Ctrl-Z that ends the input, and it moves
// nothing while a code is pending. lastByte gets the last byte read, as
// the read statement would leave it. Gives the number of bytes moved.
std::int32_t translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256],
                          std::uint8_t& lastByte);
