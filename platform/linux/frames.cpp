// GCC and Clang on Linux keep the classic frame record.
#include "platform/frames.h"

namespace platform {

CallerLinks readFrame(void* frame, const void* address) { return frameStep(frame, address); }

}  // namespace platform
