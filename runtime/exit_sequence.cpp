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

// The handles that a write has failed on during the exit sequence, and
// the first such failure's code. Fixed storage: four streams, so at most
// four handles.
struct FailedWrites {
    platform::Handle handles[4];
    int count;
    std::uint16_t firstCode;
};

bool hasFailed(const FailedWrites& failed, platform::Handle handle) {
    for (int i = 0; i < failed.count; ++i)
        if (failed.handles[i] == handle) return true;
    return false;
}

void noteFailure(FailedWrites& failed, platform::Handle handle) {
    if (failed.firstCode == 0) failed.firstCode = pendingIoResult;
    if (!hasFailed(failed, handle) && failed.count < 4) failed.handles[failed.count++] = handle;
    pendingIoResult = 0;
}

// A write that failed ends what goes to its handle, and only to that
// handle: nothing more goes where it failed, but a stream bound to
// another handle is still flushed. In place the report goes to standard
// error, and a failed flush of the converted bytes on standard output must
// not keep it from there; in the ordinary case the report shares standard
// output's handle, and stays unwritten after a failure there.
void flushIfWriting(TextStream& stream, FailedWrites& failed) {
    if (stream.mode != StreamMode::writing || hasFailed(failed, stream.handle)) return;
    flushStream(stream);
    if (pendingIoResult != 0) noteFailure(failed, stream.handle);
}

}  // namespace

void runExitSequence() {
    // No module of this program has a finaliser.
    FailedWrites failed{};
    if (pendingIoResult != 0) {
        // A code that no check took (the body's last check point leaves
        // none): nothing tells which handle it came from, so nothing more
        // is written anywhere, the report included.
        failed.firstCode = pendingIoResult;
        pendingIoResult = 0;
        const platform::Handle handles[] = {stdoutStream.handle, stderrStream.handle, diagOutStream.handle,
                                            diagErrStream.handle};
        for (platform::Handle handle : handles) noteFailure(failed, handle);
    } else if (failureAddress != nullptr) {
        writeErrorReport();
        // A code pending now is a write of the report that failed.
        if (pendingIoResult != 0) noteFailure(failed, diagOutStream.handle);
    }
    // The converted bytes go first, the report after them.
    flushIfWriting(stdoutStream, failed);
    flushIfWriting(stderrStream, failed);
    flushIfWriting(diagOutStream, failed);
    flushIfWriting(diagErrStream, failed);
    pendingIoResult = failed.firstCode;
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
