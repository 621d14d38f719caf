#include "streams/translated_run.h"

std::int32_t translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256],
                          std::uint8_t& lastByte) {
    // While a code is pending, the end-of-input test answers true.
    if (pendingIoResult != 0) return 0;
    // Any other mode makes the statements fail; a statement-end handler
    // (a console) must see every statement.
    if (from.mode != StreamMode::reading || to.mode != StreamMode::writing) return 0;
    if (from.flushHandler != nullptr || to.flushHandler != nullptr) return 0;
    // An empty input buffer needs a refill, a full output buffer a drain.
    std::int32_t count = from.bufferEnd - from.bufferPos;
    std::int32_t room = to.bufferSize - to.bufferPos;
    if (room < count) count = room;
    if (count <= 0) return 0;
    const std::uint8_t* source = from.bufferPtr + from.bufferPos;
    // Output bytes past the run are scratch: the buffer holds only up to
    // bufferPos, and the next writes overwrite the rest.
    count = translateBytes(to.bufferPtr + to.bufferPos, source, count, table,
                           ctrlZEndsInput ? ctrlZ : noStopByte);
    if (count == 0) return 0;
    lastByte = source[count - 1];
    from.bufferPos += count;
    to.bufferPos += count;
    return count;
}
