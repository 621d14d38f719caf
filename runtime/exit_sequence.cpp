// The one exit sequence: report, final flushes, exit status.
#include "platform/platform.h"
#include "runtime/error_report.h"
#include "runtime/exception_filter.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"

void finishProgram() {
    runExitSequence();
    leaveProcess();
}

namespace {

void flushIfWriting(TextStream& stream) {
    if (stream.mode == StreamMode::writing) flushStream(stream);
}

}  // namespace

void runExitSequence() {
    // No module of this program has a finaliser.
    if (failureAddress != nullptr) writeErrorReport();
    // The converted bytes go first, the report after them.
    flushIfWriting(stdoutStream);
    flushIfWriting(stderrStream);
    flushIfWriting(diagOutStream);
    flushIfWriting(diagErrStream);
    // A final flush that fails has lost the bytes it held. After a normal
    // end that must not read as success: the program ends with the failed
    // write's code, as a write that fails during the loop does. A failure
    // already recorded keeps its own code.
    if (exitStatus == 0 && pendingIoResult != 0) exitStatus = pendingIoResult;
    // Start-up took no memory, so there is none to release.
}

void leaveProcess() {
    // The standard streams stay open; their handles close with the process.
    removeExceptionFilter();
    platform::ExitProcess(exitStatus);
}
