// Writing: single bytes, runs of blanks or bytes, statement ends and flushes.
#include <cstring>

#include "streams/refusal_codes.h"
#include "streams/statement_rules.h"
#include "streams/text_stream.h"

// The width counts the byte itself, so a width of 5 puts four blanks before it, and 1 or less puts
// none.
void writeChar(std::int32_t width, TextStream& stream, std::uint8_t byte) {
    if (pendingIoResult != 0) return;
    switch (stream.mode) {
    case StreamMode::writing:
        if (width > 1) writeBlanks(stream, width - 1);
        if (stream.bufferPos >= stream.bufferSize) stream.transferHandler(stream);
        // Dropped where the drain (or the blanks' drain) failed.
        storeByte(stream, byte);
        return;
    default:
        pendingIoResult = refusalCode(stream.mode, Refusing::writeChar);
        return;
    }
}

// Checks neither mode nor pending result, which is left to the callers; count must not be
// negative, as it becomes a size_t.
void writeBlanks(TextStream& stream, std::int32_t count) {
    std::int32_t room = stream.bufferSize - stream.bufferPos;
    // With 10 bytes free in a 128-byte buffer, 25 blanks go as 10, a drain, then 15. An exact fit
    // skips the loop and leaves the buffer full for the next writer to drain.
    while (count > room) {
        std::memset(stream.bufferPtr + stream.bufferPos, ' ', static_cast<std::size_t>(room));
        stream.bufferPos += room;
        stream.transferHandler(stream);
        count -= room;
        room = stream.bufferSize - stream.bufferPos;
    }
    std::memset(stream.bufferPtr + stream.bufferPos, ' ', static_cast<std::size_t>(count));
    stream.bufferPos += count;
}

void writeBytes(TextStream& stream, const void* source, std::int32_t count) {
    const std::uint8_t* from = static_cast<const std::uint8_t*>(source);
    std::int32_t room = stream.bufferSize - stream.bufferPos;
    while (count > room) {
        std::memmove(stream.bufferPtr + stream.bufferPos, from, static_cast<std::size_t>(room));
        stream.bufferPos += room;
        // drainBuffer resets bufferPos even when the write fails, so room returns and the loop
        // ends.
        stream.transferHandler(stream);
        count -= room;
        from += room;
        room = stream.bufferSize - stream.bufferPos;
    }
    std::memmove(stream.bufferPtr + stream.bufferPos, from, static_cast<std::size_t>(count));
    stream.bufferPos += count;
}

void endWrite(TextStream& stream) {
    // bindStandardStream sets this handler only for character devices; other output stays buffered
    // until the buffer fills or flushStream drains it.
    if (stream.flushHandler != nullptr) stream.flushHandler(stream);
}

void flushStream(TextStream& stream) {
    if (pendingIoResult != 0) return;
    if (stream.mode == StreamMode::writing)
        stream.transferHandler(stream);
    else
        refuseOutput(stream);
}

// Overwrites pendingIoResult, so callers first return if a failure is already pending.
void refuseOutput(const TextStream& stream) {
    pendingIoResult = refusalCode(stream.mode, Refusing::otherOutput);
}
