// The guard against standard input and output on one file: the input's
// first refill asks, before anything is read, whether the writes could
// reach what is still to be read, and refuses the run where they may.
#pragma once

#include "platform/platform.h"
#include "streams/text_stream.h"

// Whether two handles may reach one disk file: the same file, or handles
// of which nothing could be told (same_file.cpp).
bool mayBeOneFile(platform::Handle first, platform::Handle second);
// Whether input and output may be one file (a disk file or a block
// device), and if so, whether every write stays behind every read
// (same_file.cpp).
enum class OneFile {
    // Different files, an end that is no file at all, or writes that begin
    // where the input's part of the file has ended (a loop device's range).
    no,
    // One file, or one that may be, written only where it has been read
    // (in place through an open of each end's own).
    behindTheReads,
    // Writing may land at or ahead of what is still to be read: written at
    // its end, past the place of the reads, or through the input's own
    // file position; also wherever a call that would show otherwise
    // failed, and for an end of which nothing could be told.
    overrun,
};
OneFile oneFileOnBothEnds(platform::Handle input, platform::Handle output);

// The reading stream's first refill (same_file_guard.cpp): first makes
// sure that the output cannot overrun the input, then refills as
// fillBuffer, which it leaves in its place. Where standard output may be
// the input's file, converted or not, the report is sent away from it.
void fillFirstBuffer(TextStream& stream);
// Where the input's file must keep every byte not yet converted: the
// report, which would go to standard output, goes to standard error, or
// nowhere where that may be the file too.
void sendReportAwayFromTheFile(platform::Handle input);
