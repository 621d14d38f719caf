// The report's frame walk on Windows: the classic frame record on 32-bit
// x86, the routine's unwind information where it has one on x64.
#include "platform/frames.h"

namespace platform {

CallerLinks readFrame(void* frame, const void* address) { return frameStep(frame, address); }

}  // namespace platform
