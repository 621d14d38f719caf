// Reading: the end-of-input test, the read check and one byte at a time.
#include "streams/refusal_codes.h"
#include "streams/statement_rules.h"
#include "streams/text_stream.h"

bool atEnd(TextStream& stream) {
    if (pendingIoResult != 0) return true;
    switch (stream.mode) {
    case StreamMode::reading:
        if (stream.bufferPos >= stream.bufferEnd) stream.transferHandler(stream);
        return inputEndsAfterRefill(stream);
    default:
        pendingIoResult = refusalCode(stream.mode, Refusing::endOfInputTest);
        return true;
    }
}

namespace {

// The input ends at a Ctrl-Z; what the refill brought after it was never
// the program's to take. Where the input has a position that can be set
// (a file, a block device), it is moved back to just past the Ctrl-Z, so
// that whoever reads on gets exactly the bytes after it, and those bytes
// leave the buffer. Where it has none (a pipe, a terminal), they stay
// read, and the buffer keeps them. A call that fails otherwise refuses a
// position that exists: whoever reads on would miss those bytes, so the
// refusal's code is left pending, and the check after the loop makes it a
// failure once every byte before the Ctrl-Z is converted. Once given back,
// there is nothing left to give, however often the test is made again.
__attribute__((noinline)) void giveBackWhatFollows(TextStream& stream) {
    const std::int32_t following = stream.bufferEnd - stream.bufferPos - 1;
    if (following <= 0) return;
    if (platform::MoveFilePositionBack(stream.handle, static_cast<platform::Dword>(following))) {
        stream.bufferEnd = stream.bufferPos + 1;
        return;
    }
    lastOsError = platform::GetLastError();
    if (lastOsError == platform::errorInvalidFunction) {
        lastOsError = 0;  // the bytes stay read
        return;
    }
    osErrorToIoResult();
}

}  // namespace

bool inputEndsAfterRefill(TextStream& stream) {
    if (stream.bufferPos >= stream.bufferEnd) return true;
    // Ctrl-Z ends the input where it stands and is left unread.
    if (!endsInput(stream.bufferPtr[stream.bufferPos])) return false;
    giveBackWhatFollows(stream);
    return true;
}

bool checkReadable(TextStream& stream) {
    if (pendingIoResult != 0) return false;
    switch (stream.mode) {
    case StreamMode::reading:
        if (stream.bufferPos >= stream.bufferEnd) stream.transferHandler(stream);
        return true;
    default:
        pendingIoResult = refusalCode(stream.mode, Refusing::readCheck);
        return false;
    }
}

void readChar(TextStream& stream, std::uint8_t& destination) {
    destination = 0;
    if (!checkReadable(stream)) return;
    if (stream.bufferPos >= stream.bufferEnd) {
        destination = ctrlZ;  // the refill brought nothing
        return;
    }
    destination = stream.bufferPtr[stream.bufferPos];
    ++stream.bufferPos;
}

void endRead(TextStream& stream) {
    if (stream.flushHandler != nullptr) stream.flushHandler(stream);
}
