// The program body. Every read and write statement is followed by its
// check; the end-of-input test is not, so a read that fails inside it ends
// the loop like the end of input, and the check after the loop turns its
// code into a failure.
#include "filter/conversion_loop.h"

#include "filter/conversion_table.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"
#include "streams/translated_run.h"

std::uint8_t currentChar = 0;

// Each check point is a failure location of its own, named by the return
// address of its call. The volatile asm, different at every point, keeps
// the compiler from merging two of those calls into one.
#define CHECK_POINT()                                      \
    do {                                                   \
        checkIoResult();                                   \
        asm volatile("# check point %c0" : : "i"(__LINE__)); \
    } while (0)

void conversionLoop() {
    initRuntime();
    // Where the steps of the next byte begin: at the end-of-input test,
    // unless the run that went before has made the first steps already.
    RunEnd next = RunEnd::atTest;
    for (;;) {
        // One way into the steps, with next unknown to the compiler: were
        // it known on some way in, the compiler could make a copy of the
        // statements for that way, and a check point in the copy would
        // have a second address.
        asm("" : "+r"(next));
        if (next == RunEnd::atInputEnd) break;
        if (next == RunEnd::atTest && atEnd(stdinStream)) break;
        if (next != RunEnd::atWriteCheck) {
            readChar(stdinStream, currentChar);
            CHECK_POINT();
            endRead(stdinStream);
            CHECK_POINT();
            writeChar(0, stdoutStream, translate(currentChar));
        }
        CHECK_POINT();
        endWrite(stdoutStream);
        CHECK_POINT();
        // The bytes whose steps would only copy go through at once, and so
        // do the refills and drains between them; the run makes them where
        // the steps would and says at which step the next byte goes on.
        next = translateRun(stdinStream, stdoutStream, ConversionTable, currentChar);
    }
    // A read that failed inside the end-of-input test left its code
    // pending: it is a failure of its own, not the end of the input.
    CHECK_POINT();
    finishProgram();
}
