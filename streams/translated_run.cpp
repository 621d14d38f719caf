#include "streams/translated_run.h"

namespace {

// Whether the slots hold the two routines that the run may call by name.
bool slotsHoldBufferRoutines(const TextStream& from, const TextStream& to) {
    return from.transferHandler == fillBuffer && to.transferHandler == drainBuffer;
}

// The blocks of a run. With byName, the slots hold fillBuffer and
// drainBuffer, and the run calls them by name, so that the compiler puts
// both in the run, whose registers are saved already. Neither routine
// touches a slot, so once both are there they stay for the whole run.
// Otherwise every transfer goes through its slot, and the run looks again
// after each block: the first refill puts fillBuffer in place of
// fillFirstBuffer.
template <bool byName>
RunEnd runBlocks(TextStream& from, TextStream& to, const std::uint8_t (&table)[256], std::uint8_t& lastByte) {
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
            if (__builtin_expect(looked < count, 0)) {  // before a Ctrl-Z
                if (looked > 0) lastByte = source[looked - 1];
                return RunEnd::atTest;
            }
            lastByte = source[count - 1];
        }
        // One buffer has ended. The next byte's end-of-input test refills
        // the input and answers as it would.
        if (fromPos >= fromEnd) {
            if (byName)
                fillBuffer(from);
            else
                from.transferHandler(from);
            if (__builtin_expect(from.bufferPos >= from.bufferEnd, 0)) return RunEnd::atInputEnd;
            // The test does not look at the code, the read statement does;
            // but a Ctrl-Z ends the input first. (Without a code, a Ctrl-Z
            // is left to the look-up, or to the test before the drain.)
            if (__builtin_expect(pendingIoResult != 0, 0))
                return ctrlZEndsInput && from.bufferPtr[from.bufferPos] == ctrlZ ? RunEnd::atInputEnd
                                                                                 : RunEnd::atRead;
        }
        // Its write drains a full output first; the read statement before
        // it cannot fail now, and only the drain can.
        if (to.bufferPos >= to.bufferSize) {
            const std::uint8_t byte = from.bufferPtr[from.bufferPos];
            if (__builtin_expect(ctrlZEndsInput && byte == ctrlZ, 0)) return RunEnd::atTest;
            if (byName)
                drainBuffer(to);
            else
                to.transferHandler(to);
            if (__builtin_expect(pendingIoResult != 0, 0)) {
                // The byte is read and stored all the same, first in the
                // emptied buffer, and the check after the write finds the code.
                ++from.bufferPos;
                lastByte = byte;
                to.bufferPtr[to.bufferPos] = table[byte];
                ++to.bufferPos;
                return RunEnd::atWriteCheck;
            }
        }
        if (!byName && slotsHoldBufferRoutines(from, to)) return runBlocks<true>(from, to, table, lastByte);
    }
}

}  // namespace

RunEnd translateRun(TextStream& from, TextStream& to, const std::uint8_t (&table)[256], std::uint8_t& lastByte) {
    // While a code is pending, the end-of-input test answers true.
    if (pendingIoResult != 0) return RunEnd::atTest;
    // Any other mode makes the statements fail; a statement-end handler
    // (a console) must see every statement. Neither changes during a run.
    if (from.mode != StreamMode::reading || to.mode != StreamMode::writing) return RunEnd::atTest;
    if (from.flushHandler != nullptr || to.flushHandler != nullptr) return RunEnd::atTest;
    if (slotsHoldBufferRoutines(from, to)) return runBlocks<true>(from, to, table, lastByte);
    return runBlocks<false>(from, to, table, lastByte);
}
