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

bool inputEndsAfterRefill(TextStream& stream) {
    if (stream.bufferPos >= stream.bufferEnd) return true;
    // Ctrl-Z ends the input where it stands and is left unread.
    return endsInput(stream.bufferPtr[stream.bufferPos]);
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
