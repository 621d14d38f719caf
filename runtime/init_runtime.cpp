/*
 * Puts the run-time in its starting state; the I/O results are cleared last, after stream set-up.
 */
#include "runtime/catch_frames.h"
#include "runtime/processor_probe.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"

void initRuntime() {
    resetFpu();
    clearCatchFrames();
    probeProcessor();
    resetFpu();
    initStandardStreams();
    pendingIoResult = 0;
    lastOsError = 0;
}
