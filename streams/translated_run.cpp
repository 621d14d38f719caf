#include "streams/translated_run.h"

namespace {

// The drain through the output's slot. Where the slot holds drainBuffer,
// the call names it, so that the compiler can put the drain in the run,
// whose registers are saved already; any other routine is called through
// the slot. (The refill is not worth the test: fillBuffer needs no frame.)
void drain(TextStream& to) {
    if (to.transferHandler == drainBuffer)
        drainBuffer(to);
    else
        to.transferHandler(to);
}

}  // namespace

RunEnd translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256], std::uint8_t& lastByte) {
    // While a code is pending, the end-of-input test answers true.
    if (pendingIoResult != 0) return RunEnd::atTest;
    // Any other mode makes the statements fail; a statement-end handler
    // (a console) must see every statement. Neither changes during a run.
    if (from.mode != StreamMode::reading || to.mode != StreamMode::writing) return RunEnd::atTest;
    if (from.flushHandler != nullptr || to.flushHandler != nullptr) return RunEnd::atTest;
    const int stop = ctrlZEndsInput ? ctrlZ : noStopByte;
    for (;;) {
        // The bytes that both buffers allow: their steps would only copy.
        std::int32_t fromPos = from.bufferPos;
        const std::int32_t fromEnd = from.bufferEnd;
        std::int32_t count = fromEnd - fromPos;
        const std::int32_t room = to.bufferSize - to.bufferPos;
        if (room < count) count = room;
        if (count > 0) {
            const std::int32_t toPos = to.bufferPos;
            const std::uint8_t* source = from.bufferPtr + fromPos;
            // Output bytes past the run are scratch: the buffer holds only
            // up to bufferPos, and the next writes overwrite the rest.
            const std::int32_t looked = translateBytes(to.bufferPtr + toPos, source, count, table, stop);
            // The look-up writes those bytes and nothing else: the
            // positions and the end are still the ones read before it.
            fromPos += looked;
            from.bufferPos = fromPos;
            to.bufferPos = toPos + looked;
            if (looked < count) {  // before a Ctrl-Z
                if (looked > 0) lastByte = source[looked - 1];
                return RunEnd::atTest;
            }
            lastByte = source[count - 1];
        }
        // One buffer has ended. The next byte's end-of-input test refills
        // the input and answers as it would.
        if (fromPos >= fromEnd) {
            from.transferHandler(from);
            if (from.bufferPos >= from.bufferEnd) return RunEnd::atInputEnd;
            // The test does not look at the code, the read statement does;
            // but a Ctrl-Z ends the input first. (Without a code, a Ctrl-Z
            // is left to the look-up, or to the test before the drain.)
            if (pendingIoResult != 0)
                return ctrlZEndsInput && from.bufferPtr[from.bufferPos] == ctrlZ ? RunEnd::atInputEnd
                                                                                 : RunEnd::atRead;
        }
        // Its write drains a full output first; the read statement before
        // it cannot fail now, and only the drain can.
        if (to.bufferPos >= to.bufferSize) {
            const std::uint8_t byte = from.bufferPtr[from.bufferPos];
            if (ctrlZEndsInput && byte == ctrlZ) return RunEnd::atTest;
            drain(to);
            if (pendingIoResult != 0) {
                // The byte is read and stored all the same, first in the
                // emptied buffer, and the check after the write finds the code.
                ++from.bufferPos;
                lastByte = byte;
                to.bufferPtr[to.bufferPos] = table[byte];
                ++to.bufferPos;
                return RunEnd::atWriteCheck;
            }
        }
    }
}
