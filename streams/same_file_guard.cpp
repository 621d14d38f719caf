// The guard's place in the run: the input's first refill.
#include "streams/same_file.h"

namespace {

// The drain of a stream that writes nowhere: its bytes are dropped, and
// nothing fails, so that the flushes after it still write what the
// output holds.
void dropBytes(TextStream& stream) { stream.bufferPos = 0; }

}  // namespace

void fillFirstBuffer(TextStream& stream) {
    stream.transferHandler = fillBuffer;
    const OneFile oneFile = oneFileOnBothEnds(stream.handle, stdOutputHandle);
    if (oneFile == OneFile::behindTheReads) {
        // Converted in place: a report written where the output stands
        // would land on bytes not yet read, which nothing else holds.
        sendReportAwayFromTheFile(stream.handle);
    } else if (oneFile == OneFile::overrun) {
        // The writes could land on bytes still to be read (a write ahead
        // of the reads or at the file's end, or one file position that
        // both move), or the calls that would show otherwise were
        // refused: converting would destroy input, or read our own output
        // back without end. Windows refuses a file that another open
        // forbids with a sharing violation; the same code ends this before
        // anything is read or written.
        lastOsError = platform::errorSharingViolation;
        osErrorToIoResult();
        stream.bufferPos = 0;
        stream.bufferEnd = 0;
        sendReportAwayFromTheFile(stream.handle);
        return;
    }
    fillBuffer(stream);
}

void sendReportAwayFromTheFile(platform::Handle input) {
    // Standard output is the file being protected: the report goes to
    // standard error instead, unless that may be the file too; then it
    // goes nowhere, and the status tells.
    if (mayBeOneFile(input, stdErrorHandle)) {
        prepareStream(diagOutStream, ShortText{});
        diagOutStream.mode = StreamMode::writing;
        diagOutStream.transferHandler = dropBytes;
    } else {
        bindStandardStream(diagOutStream, StreamMode::writing, stdErrorHandle);
    }
}
