// The report's frame walk on Linux: one step over this processor's frame,
// as its folder's frame_step.h reads it (platform/frames.h); not every
// processor here keeps the classic record.
#include "platform/frames.h"

namespace platform {

CallerLinks readFrame(void* frame, const void* address) { return frameStep(frame, address); }

}  // namespace platform
