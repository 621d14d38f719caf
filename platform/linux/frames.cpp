// GCC and Clang on Linux keep the classic frame record.
#include "frame_step.h"  // this processor's

namespace platform {

CallerLinks readFrame(void* frame, const void* address) { return frameStep(frame, address); }

}  // namespace platform
