// One step of the report's frame walk on RISC-V: the frame pointer (s0)
// points at the top of the frame, the caller's stack pointer, and the
// return address and the caller's frame pointer lie in the two words just
// below it.
#pragma once

#include "platform/platform.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void*) {
    void* const* top = static_cast<void* const*>(frame);
    return {top[-2], top[-1]};
}

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame) - 2; }

}  // namespace platform
