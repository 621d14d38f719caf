#include "streams/translated_run.h"

#include "streams/statement_rules.h"

namespace {

// Whether the slots hold the two routines that the run may call by name.
bool slotsHoldBufferRoutines(const TextStream& from, const TextStream& to) {
    return from.transferHandler == fillBuffer && to.transferHandler == drainBuffer;
}

// Whether the steps of a byte would only copy it: the input reading, the
// output writing, and no statement-end handler (a console must see every
// statement). The run asks at its start and again after every routine
// that it calls through a slot, which may change any of them.
bool stepsOnlyCopy(const TextStream& from, const TextStream& to) {
    return from.mode == StreamMode::reading && to.mode == StreamMode::writing && from.flushHandler == nullptr &&
           to.flushHandler == nullptr;
}

// The blocks of a run. With byName, the slots hold fillBuffer and
// drainBuffer, and the run calls them by name, so that the compiler puts
// both in the run, whose registers are saved already. Neither routine
// touches a slot or a mode, so once both are there they stay for the whole
// run, and so does what stepsOnlyCopy found. Otherwise every transfer goes
// through its slot, and the run looks again after each: the first refill
// puts fillBuffer in place of fillFirstBuffer, and a routine may change
// the modes or the statement-end handlers, after which the steps go on.
template <bool byName>
RunEnd runBlocks(TextStream& from, TextStream& to, const std::uint8_t (&table)[256], std::uint8_t& lastByte) {
    const int stop = inputStopByte();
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
            // Nothing brought, a code pending, or streams that no longer
            // only copy: the test's answer, and the steps go on. (With bytes
            // and no code, a Ctrl-Z is left to the look-up, or to the test
            // before the drain.)
            if (__builtin_expect(from.bufferPos >= from.bufferEnd || pendingIoResult != 0 ||
                                     (!byName && !stepsOnlyCopy(from, to)),
                                 0))
                return inputEndsAfterRefill(from) ? RunEnd::atInputEnd : RunEnd::atRead;
        }
        // Its write drains a full output first; the read statement before
        // it cannot fail now, and only the drain can.
        if (to.bufferPos >= to.bufferSize) {
            const std::uint8_t byte = from.bufferPtr[from.bufferPos];
            if (__builtin_expect(endsInput(byte), 0)) return RunEnd::atTest;
            if (byName)
                drainBuffer(to);
            else
                to.transferHandler(to);
            if (__builtin_expect(pendingIoResult != 0 || (!byName && !stepsOnlyCopy(from, to)), 0)) {
                // The byte is read, and stored unless the drain failed
                // (storeByte drops it then); the check after the write
                // finds the code, and the statement's end runs whatever
                // handler the output holds now.
                ++from.bufferPos;
                lastByte = byte;
                storeByte(to, table[byte]);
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
    // must see every statement.
    if (!stepsOnlyCopy(from, to)) return RunEnd::atTest;
    if (slotsHoldBufferRoutines(from, to)) return runBlocks<true>(from, to, table, lastByte);
    return runBlocks<false>(from, to, table, lastByte);
}
