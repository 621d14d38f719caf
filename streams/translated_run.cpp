#include "streams/translated_run.h"

#include <cstring>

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
    if (ctrlZEndsInput) {
        const void* stop = std::memchr(source, ctrlZ, static_cast<std::size_t>(count));
        if (stop != nullptr) count = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(stop) - source);
        if (count == 0) return 0;
    }
    translateBytes(to.bufferPtr + to.bufferPos, source, count, table);
    lastByte = source[count - 1];
    from.bufferPos += count;
    to.bufferPos += count;
    return count;
}
