// The guard's place in the run: the input's first refill.
#include "streams/same_file.h"

void fillFirstBuffer(TextStream& stream) {
    stream.transferHandler = fillBuffer;
    if (outputOverrunsInput(stream.handle, stdOutputHandle)) {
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
    // goes nowhere, a closed stream taking none, and the status tells.
    if (mayBeOneFile(input, stdErrorHandle))
        prepareStream(diagOutStream, ShortText{});
    else
        bindStandardStream(diagOutStream, StreamMode::writing, stdErrorHandle);
}
