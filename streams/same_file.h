// The guard against standard input and output on one file: the input's
// first refill asks, before anything is read, whether the writes could
// reach what is still to be read, and refuses the run where they may.
#pragma once

#include "platform/platform.h"
#include "streams/text_stream.h"

// Whether two handles may reach one disk file: the same file, or handles
// whose status cannot be read (same_file.cpp).
bool mayBeOneFile(platform::Handle first, platform::Handle second);
// Whether writing to output may land at or ahead of what is still to be
// read from input: the same disk file, written at its end, past the place
// of the reads, or through the input's own file position; also wherever a
// call that would show otherwise is refused (same_file.cpp).
bool outputOverrunsInput(platform::Handle input, platform::Handle output);

// The reading stream's first refill (same_file_guard.cpp): first makes
// sure that the output cannot overrun the input, then refills as
// fillBuffer, which it leaves in its place.
void fillFirstBuffer(TextStream& stream);
// Where the input's file must stay as it was: the report, which would go
// to standard output, goes to standard error.
void sendReportAwayFromTheFile(platform::Handle input);
