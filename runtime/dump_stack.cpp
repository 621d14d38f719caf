// The frame walk of the report: one line per caller, from the failing
// routine's frame outward.
#include "platform/platform.h"
#include "runtime/catch_frames.h"
#include "runtime/error_report.h"

const std::uint16_t consoleTraceLimit = 8;

namespace {

// Kept apart from dumpStack so that nothing it holds in registers has to
// survive the jump back to the resume point.
__attribute__((noinline)) void walkFrames(TextStream& stream, Frame* frame, const void* address) {
    Frame* previous = reinterpret_cast<Frame*>(reinterpret_cast<std::uintptr_t>(frame) - 1);
    std::int32_t count = 0;
    bool onConsole = isCharDevice(stream.handle);
    while (reinterpret_cast<std::uintptr_t>(frame) > reinterpret_cast<std::uintptr_t>(previous)) {
        // Either read may fault on a damaged chain; the failure then comes
        // back to dumpStack's resume point.
        platform::CallerLinks links = platform::readFrame(frame, address);
        Frame* callerFrame = static_cast<Frame*>(links.callerFrame);
        const void* callerAddress = links.returnAddress;
        if (callerAddress == nullptr) return;
        writeText(0, stream, traceLineRoutine(callerAddress));
        endWriteLine(stream);
        if (callerFrame == nullptr) return;
        ++count;
        if (count > consoleTraceLimit && onConsole) return;
        if (count > traceLimit) return;
        previous = frame;
        frame = callerFrame;
        address = callerAddress;
    }
}

}  // namespace

void dumpStack(TextStream& stream, Frame* frame) {
    CatchFrame catchFrame;
    pushCatchFrame(catchFrame);
    if (__builtin_setjmp(catchFrame.resumePoint) == 0) {
        // The recorded failure's frame belongs to the routine that holds the
        // failure address; where a frame's layout depends on its routine,
        // that is where the walk learns it.
        walkFrames(stream, frame, frame == failureFrame ? failureAddress : nullptr);
        popCatchFrame(catchFrame);
        return;
    }
    // Resumed after a failure during the walk: whatever it was, the walk
    // ends here without a line for it.
    popCatchFrame(catchFrame);
    disposeRaisedFailure(catchFrame);
}
