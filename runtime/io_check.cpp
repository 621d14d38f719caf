// The check that follows every read and write statement of the body.
#include "platform/frames.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"

// Never inlined: each call site is a check point of its own, named in the
// report by the return address of its call.
__attribute__((noinline)) void checkIoResult() {
    if (pendingIoResult == 0) return;
    std::uint16_t code = pendingIoResult;
    pendingIoResult = 0;
    void* callerFrame = *platform::parentLinkOf(__builtin_frame_address(0));
    failAt(code, __builtin_return_address(0), static_cast<Frame*>(callerFrame));
}
