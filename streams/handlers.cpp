// The routines a stream's handler slots hold (the input's first refill,
// which holds the guard against one file on both ends, is in
// same_file_guard.cpp).
#include "streams/text_stream.h"

void fillBuffer(TextStream& stream) {
    // The count read goes straight into the record: after the read there
    // is nothing left to store, so a read that succeeds needs no frame.
    stream.bufferPos = 0;
    osReadInto(stream.handle, stream.bufferPtr, stream.bufferSize, stream.bufferEnd);
}

void drainBuffer(TextStream& stream) {
    const std::int32_t count = stream.bufferPos;
    if (count == 0) return;
    // Short or failed, it is the same failure; the unwritten bytes are gone.
    // Emptied before the write, so that the record is not needed after it.
    stream.bufferPos = 0;
    if (osWrite(stream.handle, stream.bufferPtr, count) != count) pendingIoResult = ioWriteFailed;
}

void releaseHandle(TextStream& stream) {
    // A console is shared with the rest of the session and is never closed.
    if (!isCharDevice(stream.handle)) platform::CloseHandle(stream.handle);
    stream.handle = noHandle;
}

void openByName(TextStream&) {
    // No stream of this program is opened by name; the standard streams are
    // bound to handles and never call their opener.
}
